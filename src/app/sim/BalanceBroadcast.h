// One broadcast of the last stage as the balance player plays it: the ticket, the best guest it
// can afford, eighteen seconds of eating taps, and the plates turned into subscribers. Goes through
// the game controller's broadcast operations; only the plate count, which the broadcast screen keeps,
// is counted here, and the countdown's end is replayed with the controller's own point rules.
#pragma once

#include <cstdint>

#include "app/sim/BalanceModel.h"

namespace stall {

class GameController;

class BalanceBroadcast {
 public:
  struct Outcome {
    double seconds = 0.0;  // time away from the tapping screen
    std::int32_t taps = 0;
    std::int32_t plates = 0;
    std::int32_t guestLevel = 0;
    std::int32_t newSubscribers = 0;
  };

  // Seconds to open the screen and invite, and to read the result, besides the eating countdown.
  static constexpr double SETUP_SECONDS = 4.0;
  static constexpr double RESULT_SECONDS = 3.0;
  static constexpr double EATING_SECONDS = 18.0;

  explicit BalanceBroadcast(const BalanceModel& model) : model_(model) {}

  // True when the on-air button would start a normal broadcast now, buying its ticket if need be.
  bool IsReady(const GameController& gc) const;
  // The on-air button, the invitations and the start button; false when no broadcast opened.
  // The caller then lets SETUP_SECONDS + EATING_SECONDS + RESULT_SECONDS pass and calls Finish.
  bool Start(GameController& gc);
  // The end of the countdown and the back button: the plates eaten become subscribers.
  Outcome Finish(GameController& gc);

 private:
  // Invites ever better guests while it can pay for them; returns the guest on air (0: none).
  std::int32_t InviteBestGuests(GameController& gc);
  // The end of the eating countdown with a counted number of plates.
  std::int32_t FinishCountdown(GameController& gc, std::int32_t plates);

  BalanceModel model_;
  std::int32_t guestLevel_ = 0;
};

}  // namespace stall

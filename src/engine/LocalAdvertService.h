// The stand-in advert service shipped with the game: no network, no real adverts. Each request's
// outcome is scripted (default: finished) and is delivered on the next Tick or when told, so tests
// and the simulator drive every path. Must not block or read the wall clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AdvertService.h"

namespace stall {

class LocalAdvertService : public AdvertService {
 public:
  enum class Outcome { Finished, Skipped, Failed, Error, NotReady };

  void AddListener(AdvertListener* listener) override;
  void RemoveListener(AdvertListener* listener) override;
  void Initialize(std::string_view gameId, bool testMode) override;
  // False before Initialize, and for the one request scripted as NotReady (which it uses up).
  bool IsReady(std::string_view placementId) const override;
  // Sends "started" now; the outcome waits for the next Tick or CompletePending.
  void Show(std::string_view placementId) override;

  // The outcome of the next request only; later requests finish again.
  void SetNextOutcome(Outcome outcome) { nextOutcome_ = outcome; }
  // Names "finished", "skipped", "failed", "error", "notready"; false for any other name.
  bool SetNextOutcome(std::string_view name);
  static std::optional<Outcome> ParseOutcome(std::string_view name);

  // The driver calls it at the start of each frame: delivers the outcome of an advert shown earlier.
  void Tick();
  // Delivers the pending outcome now; nothing when no advert is showing.
  void CompletePending();

  bool IsInitialized() const { return initialized_; }
  bool IsShowing() const { return showing_.has_value(); }
  const std::string& GameId() const { return gameId_; }
  bool TestMode() const { return testMode_; }

 private:
  struct Showing {
    std::string placementId;
    Outcome outcome = Outcome::Finished;
  };

  std::vector<AdvertListener*> listeners_;
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  mutable Outcome nextOutcome_ = Outcome::Finished;
  std::optional<Showing> showing_;
};

}  // namespace stall

// The stand-in advert service shipped with the game: no network, no real adverts.
// Instant (the simulator, --dev): each request's outcome is scripted (default: finished) and is
// delivered on the next Tick or when told, so tests and tools drive every path.
// Sponsor break (the player builds): a request is a break of some seconds on the frame clock that
// ends finished by itself or skipped when closed early; a finished one starts a cool-down and counts
// towards a daily cap, both kept in the save store so quitting does not reset them.
// Must not block; reads the wall clock only through the clock it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AdvertService.h"
#include "engine/FrameClock.h"

namespace stall {

class KeyValueStore;

// How long a sponsor break lasts, how long after one the next may start, and how many a day pay.
struct SponsorBreakRules {
  float breakSeconds = 15.0f;
  std::int64_t cooldownSeconds = 300;
  std::int32_t dailyCap = 20;
};

class LocalAdvertService : public AdvertService {
 public:
  enum class Outcome { Finished, Skipped, Failed, Error, NotReady };

  using BreakRules = SponsorBreakRules;
  // Wall time in seconds since the epoch, shifted by the local zone's offset so that whole days
  // of it are calendar days where the player is.
  using WallClock = std::function<std::int64_t()>;
  static std::int64_t LocalWallSeconds();

  static constexpr std::string_view DBKEY_READY_AT = "advert_ready_at";
  static constexpr std::string_view DBKEY_DAY = "advert_day";
  static constexpr std::string_view DBKEY_DAY_COUNT = "advert_day_count";
  // SecondsUntilReady when today's cap is reached.
  static constexpr std::int64_t NOT_TODAY = -1;

  void AddListener(AdvertListener* listener) override;
  void RemoveListener(AdvertListener* listener) override;
  void Initialize(std::string_view gameId, bool testMode) override;
  // False before Initialize, while one shows, for the one request scripted as NotReady (which it
  // uses up), and in sponsor breaks during the cool-down or past the daily cap.
  bool IsReady(std::string_view placementId) const override;
  // Sends "started" now; the outcome waits for the next Tick, CompletePending or the break's end.
  void Show(std::string_view placementId) override;

  // From now on every request is a sponsor break timed on clock; both must outlive the service.
  void UseSponsorBreak(KeyValueStore& store, const FrameClock& clock, BreakRules rules = {},
                       WallClock wall = &LocalWallSeconds);
  bool UsesSponsorBreak() const { return store_ != nullptr; }
  const BreakRules& Rules() const { return rules_; }
  // A sponsor break is on screen.
  bool IsBreakShowing() const { return showing_ && showing_->isBreak; }
  // Seconds left of the break on screen; 0 when none.
  float BreakSecondsLeft() const;
  // The player closes the break: skipped before its end, finished at or after it. Delivered now.
  void CloseBreak();
  // Sponsor breaks: 0 when one may start, else the seconds of cool-down left, or NOT_TODAY.
  // Always 0 for instant adverts.
  std::int64_t SecondsUntilReady() const;

  // The outcome of the next request only; later requests finish again. With sponsor breaks only
  // the network's faults (failed, error, not ready) can be scripted: watching is up to the player.
  void SetNextOutcome(Outcome outcome) { nextOutcome_ = outcome; }
  // Names "finished", "skipped", "failed", "error", "notready"; false for any other name.
  bool SetNextOutcome(std::string_view name);
  static std::optional<Outcome> ParseOutcome(std::string_view name);

  // The driver calls it at the start of each frame: delivers the outcome of an instant advert
  // shown earlier, or of a break whose time is up.
  void Tick();
  // Delivers the pending outcome now (a break counts as watched); nothing when none is showing.
  void CompletePending();

  bool IsInitialized() const { return initialized_; }
  bool IsShowing() const { return showing_.has_value(); }
  const std::string& GameId() const { return gameId_; }
  bool TestMode() const { return testMode_; }

 private:
  struct Showing {
    std::string placementId;
    Outcome outcome = Outcome::Finished;
    bool isBreak = false;
    double startedAt = 0.0;
  };

  void Deliver(Outcome outcome);
  void CountWatched();
  std::int32_t WatchedToday(std::int64_t now) const;

  std::vector<AdvertListener*> listeners_;
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  mutable Outcome nextOutcome_ = Outcome::Finished;
  std::optional<Showing> showing_;

  KeyValueStore* store_ = nullptr;
  const FrameClock* clock_ = nullptr;
  BreakRules rules_;
  WallClock wall_;
};

}  // namespace stall

/*
 * Plays the part of an advert network by holding at most one pending request and reporting its end
 * to the registered listeners. Show turns the scripted outcome into that request and announces the
 * start; Tick, CompletePending or CloseBreak then ends it through Deliver. Once UseSponsorBreak
 * has supplied a store and clocks, a finished request becomes a timed break, and IsReady weighs
 * the stored cool-down and daily count. Initialize must come first, since Show does nothing before
 * it.
 */
#include "engine/LocalAdvertService.h"

#include <time.h>

#include <algorithm>
#include <ctime>

#include "engine/Log.h"
#include "engine/store/KeyValueStore.h"

namespace stall {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// A damaged entry must not lock the adverts away: it reads as nothing watched.
std::int64_t ReadLong(const KeyValueStore& store, std::string_view key) {
  try {
    return store.Has(key) ? store.GetLong(key) : 0;
  } catch (const StoreError& e) {
    Log::Warning(std::string("advert stand-in: ") + e.what() + "; read as 0");
    return 0;
  }
}

std::int32_t ReadInt(const KeyValueStore& store, std::string_view key) {
  try {
    return store.Has(key) ? store.GetInt(key) : 0;
  } catch (const StoreError& e) {
    Log::Warning(std::string("advert stand-in: ") + e.what() + "; read as 0");
    return 0;
  }
}

}  // namespace

// Adding the zone offset puts local midnight on a multiple of 86400: two hours east of UTC adds
// 7200 seconds. If the conversion fails, plain UTC seconds are returned and days roll over at UTC
// midnight.
std::int64_t LocalAdvertService::LocalWallSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return static_cast<std::int64_t>(now);
  return static_cast<std::int64_t>(now) + static_cast<std::int64_t>(local.tm_gmtoff);
}

void LocalAdvertService::AddListener(AdvertListener* listener) {
  if (listener == nullptr) return;
  // A second entry for the same listener would give it each event twice.
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
}

void LocalAdvertService::RemoveListener(AdvertListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void LocalAdvertService::Initialize(std::string_view gameId, bool testMode) {
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
}

void LocalAdvertService::UseSponsorBreak(KeyValueStore& store, const FrameClock& clock, BreakRules rules,
                                         WallClock wall) {
  store_ = &store;
  clock_ = &clock;
  rules_ = rules;
  // An empty function falls back to the system clock, so wall_ is callable whenever store_ is set.
  wall_ = wall ? std::move(wall) : WallClock(&LocalWallSeconds);
}

bool LocalAdvertService::IsReady(std::string_view /*placementId*/) const {
  if (!initialized_ || showing_) return false;
  // Tested after the guard above, so asking too early or during a showing does not use up the
  // scripted refusal.
  if (nextOutcome_ == Outcome::NotReady) {
    nextOutcome_ = Outcome::Finished;
    return false;
  }
  return SecondsUntilReady() == 0;
}

std::int64_t LocalAdvertService::SecondsUntilReady() const {
  if (!UsesSponsorBreak()) return 0;
  const std::int64_t now = wall_();
  if (WatchedToday(now) >= rules_.dailyCap) return NOT_TODAY;
  // A break finished at 1000 with a cool-down of 300 stores 1300: at 1100 this leaves 200, at 1400
  // the negative result clamps to 0, and a clock set back to 500 gives 800, cut to 300.
  const std::int64_t left = ReadLong(*store_, DBKEY_READY_AT) - now;
  // A clock turned back must not stretch the wait beyond one cool-down.
  return std::clamp<std::int64_t>(left, 0, rules_.cooldownSeconds);
}

std::int32_t LocalAdvertService::WatchedToday(std::int64_t now) const {
  // A count stored under another day number is stale and reads as 0, so nothing has to reset it at
  // midnight.
  if (ReadLong(*store_, DBKEY_DAY) != now / kSecondsPerDay) return 0;
  return ReadInt(*store_, DBKEY_DAY_COUNT);
}

void LocalAdvertService::Show(std::string_view placementId) {
  if (!initialized_ || showing_) return;
  Showing showing{std::string(placementId), nextOutcome_};
  // Reset before listeners hear of the start, so an outcome they script there applies to the
  // following request.
  nextOutcome_ = Outcome::Finished;
  if (UsesSponsorBreak()) {
    // Watching or closing is the player's doing; only the network's faults stay scripted.
    if (showing.outcome == Outcome::Skipped) showing.outcome = Outcome::Finished;
    // A scripted fault is not a break, so the next Tick delivers it without a countdown.
    showing.isBreak = showing.outcome == Outcome::Finished;
    showing.startedAt = clock_->time;
  }
  showing_ = std::move(showing);
  // A listener may remove itself (or others) while handling an event.
  const std::vector<AdvertListener*> snapshot = listeners_;
  for (AdvertListener* listener : snapshot) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
      listener->OnAdvertStarted(placementId);
    }
  }
}

float LocalAdvertService::BreakSecondsLeft() const {
  if (!IsBreakShowing()) return 0.0f;
  const float watched = static_cast<float>(clock_->time - showing_->startedAt);
  return std::max(0.0f, rules_.breakSeconds - watched);
}

void LocalAdvertService::CloseBreak() {
  if (!IsBreakShowing()) return;
  Deliver(BreakSecondsLeft() > 0.0f ? Outcome::Skipped : Outcome::Finished);
}

bool LocalAdvertService::SetNextOutcome(std::string_view name) {
  const std::optional<Outcome> outcome = ParseOutcome(name);
  if (!outcome) return false;
  nextOutcome_ = *outcome;
  return true;
}

std::optional<LocalAdvertService::Outcome> LocalAdvertService::ParseOutcome(std::string_view name) {
  if (name == "finished") return Outcome::Finished;
  if (name == "skipped") return Outcome::Skipped;
  if (name == "failed") return Outcome::Failed;
  if (name == "error") return Outcome::Error;
  if (name == "notready") return Outcome::NotReady;
  return std::nullopt;
}

void LocalAdvertService::Tick() {
  if (IsBreakShowing() && BreakSecondsLeft() > 0.0f) return;
  CompletePending();
}

void LocalAdvertService::CompletePending() {
  if (showing_) Deliver(showing_->outcome);
}

void LocalAdvertService::CountWatched() {
  const std::int64_t now = wall_();
  // Read before the new day is written: otherwise yesterday's count of 7 would pass for today's,
  // and the first break would store 8 instead of 1.
  const std::int32_t today = WatchedToday(now);
  try {
    StoreTransaction transaction(*store_);
    store_->SetLong(DBKEY_READY_AT, now + rules_.cooldownSeconds);
    store_->SetLong(DBKEY_DAY, now / kSecondsPerDay);
    store_->SetInt(DBKEY_DAY_COUNT, today < rules_.dailyCap ? today + 1 : today);
    transaction.Commit();
  } catch (const StoreError& e) {
    // The reward still comes; the game's own save tells the player when the disk refuses it.
    Log::Warning(std::string("advert stand-in: cannot keep the cool-down: ") + e.what());
  }
}

void LocalAdvertService::Deliver(Outcome outcome) {
  // The request is cleared before listeners run, so one of them may call Show again from its
  // handler. Callers must make sure showing_ holds a value.
  const Showing done = std::move(*showing_);
  showing_.reset();
  // Counted before listeners are told, so a readiness check in a handler meets the cool-down just
  // stored.
  if (done.isBreak && outcome == Outcome::Finished) CountWatched();
  const std::vector<AdvertListener*> snapshot = listeners_;
  for (AdvertListener* listener : snapshot) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
    switch (outcome) {
      case Outcome::Finished:
        listener->OnAdvertFinished(done.placementId, AdvertOutcome::Finished);
        break;
      case Outcome::Skipped:
        listener->OnAdvertFinished(done.placementId, AdvertOutcome::Skipped);
        break;
      case Outcome::Failed:
        listener->OnAdvertFinished(done.placementId, AdvertOutcome::Failed);
        break;
      case Outcome::Error:
      case Outcome::NotReady:
        // NotReady scripted after IsReady said yes still ends the request, as the service's error.
        listener->OnAdvertError("local advert stand-in: scripted error");
        break;
    }
  }
}

}  // namespace stall

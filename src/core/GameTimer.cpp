/*
 * Runs named callbacks on a clock that only Tick advances. SetSchedule stamps a schedule with the
 * current game time; each Tick then copies the names, looks every one up again and fires those
 * that are due and not spent. The copy lets handlers change the map in the middle of a pass,
 * serials hold back what they add, and Retire keeps alive what they remove.
 */
#include "core/GameTimer.h"

#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/Log.h"

namespace stall {

bool GameTimer::Schedule::IsSpent() const {
  if (repeat > 0 && repeatCounter >= repeat) return true;
  // An endless schedule that has counted to the limit cannot count further.
  return repeatCounter == std::numeric_limits<std::int32_t>::max();
}

bool GameTimer::Schedule::IsDue(double t) const {
  // Widened to 64 bits before adding 1, so a count near the int32 limit cannot overflow. Due times
  // are multiples of the unit measured from the start, so late frames do not add up: with a 0.5 s
  // unit the third firing is due at 1.5 s, however late the second was.
  const float firings = static_cast<float>(static_cast<std::int64_t>(repeatCounter) + 1);
  // The span since the set, not the game time, becomes float: at any uptime a 0.1 s unit stays
  // 0.1 s, where a float game time of 2^22 s could only tell half seconds apart.
  const float elapsed = static_cast<float>(t - startTime);
  return unitTime * firings <= elapsed;
}

void GameTimer::SetSchedule(std::string_view name, float unitTime, std::int32_t repeat,
                            Schedule::ScheduleDelegate handler) {
  auto schedule = std::make_unique<Schedule>();
  schedule->name = std::string(name);
  schedule->unitTime = unitTime;
  schedule->repeat = repeat;
  schedule->repeatCounter = 0;
  schedule->startTime = gameTime_;
  schedule->scheduleDelegate = std::move(handler);

  auto found = schedules_.find(name);
  if (found == schedules_.end()) {
    found = schedules_.emplace(std::string(name), Entry{}).first;
  } else {
    Retire(std::move(found->second.schedule));
  }
  found->second.schedule = std::move(schedule);
  found->second.serial = nextSerial_++;
}

void GameTimer::RemoveSchedule(std::string_view name) {
  const auto found = schedules_.find(name);
  if (found == schedules_.end()) return;
  Retire(std::move(found->second.schedule));
  schedules_.erase(found);
}

const GameTimer::Schedule* GameTimer::FindSchedule(std::string_view name) const {
  const auto found = schedules_.find(name);
  return found == schedules_.end() ? nullptr : found->second.schedule.get();
}

void GameTimer::Tick(float frameDelta) {
  if (!isTimerOn_ || inPass_) return;
  // One NaN or infinite frame would spoil the summed time for good, and a negative one would turn
  // the clock back.
  if (!std::isfinite(frameDelta) || frameDelta < 0.0f) {
    Log::Warning("GameTimer: ignored a frame of " + std::to_string(frameDelta) + " s");
    return;
  }
  gameTime_ += frameDelta;

  passCount_ = 0;
  for (const auto& [name, entry] : schedules_) {
    if (passCount_ < passNames_.size()) {
      passNames_[passCount_].assign(name);
    } else {
      passNames_.push_back(name);
    }
    ++passCount_;
  }

  inPass_ = true;
  const std::uint64_t firstNewSerial = nextSerial_;
  for (std::size_t i = 0; i < passCount_; ++i) {
    const auto found = schedules_.find(passNames_[i]);
    if (found == schedules_.end()) continue;
    // Set during this pass, perhaps by replacing a name already copied: it waits for the next
    // Tick.
    if (found->second.serial >= firstNewSerial) continue;
    Schedule& schedule = *found->second.schedule;
    // One firing per pass: after a 1 s frame a 0.25 s schedule fires once and catches up over the
    // following Ticks.
    if (schedule.IsSpent() || !schedule.IsDue(gameTime_)) continue;
    Fire(schedule);
  }
  inPass_ = false;
  retired_.clear();
}

void GameTimer::Fire(Schedule& schedule) {
  // Counted before the call, so a handler that throws has still used up its firing.
  schedule.repeatCounter += 1;
  if (!schedule.scheduleDelegate) return;
  try {
    schedule.scheduleDelegate(GetGameTime());
  } catch (const std::exception& error) {
    Log::Warning("GameTimer: schedule \"" + schedule.name + "\" failed: " + error.what());
  } catch (...) {
    Log::Warning("GameTimer: schedule \"" + schedule.name + "\" failed with an unknown error");
  }
}

void GameTimer::Retire(std::unique_ptr<Schedule> schedule) {
  // Outside a pass the schedule is destroyed here, when the parameter goes out of scope.
  if (inPass_) retired_.push_back(std::move(schedule));
}

}  // namespace stall

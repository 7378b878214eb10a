// Named schedules on a pausable game-time clock. The clock moves only while the timer is on,
// so switching it off freezes every schedule without touching them.
// Must not read the wall clock: time comes only from Tick(frameDelta).
// Game time is summed in double, so a scene left running for days keeps its schedules; the due
// rule is still float32 arithmetic, on the time since the schedule was set.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace stall {

class GameTimer : public Component {
 public:
  class Schedule {
   public:
    // Receives the timer's game time at the firing.
    using ScheduleDelegate = std::function<void(float)>;

    std::string name;
    float unitTime = 0.0f;
    // Number of firings; no limit when 0 or less.
    std::int32_t repeat = 0;
    std::int32_t repeatCounter = 0;
    double startTime = 0.0;
    ScheduleDelegate scheduleDelegate;

    // True when every allowed firing has happened.
    bool IsSpent() const;
    // True when unitTime x (firings + 1) <= t - startTime, compared in float32.
    bool IsDue(double t) const;
  };

  GameTimer() = default;

  // Stores a fresh schedule under name, starting now; an older one of that name is discarded.
  void SetSchedule(std::string_view name, float unitTime, std::int32_t repeat,
                   Schedule::ScheduleDelegate handler);
  // Removes the schedule of that name; an absent name is ignored.
  void RemoveSchedule(std::string_view name);
  // Switches the clock on or off; never changes the game time or any schedule.
  void SetTimerOn(bool timerOn) { isTimerOn_ = timerOn; }
  bool IsTimerOn() const { return isTimerOn_; }
  // The game time as the game's float32 arithmetic sees it.
  float GetGameTime() const { return static_cast<float>(gameTime_); }
  double GameTimeSeconds() const { return gameTime_; }
  // The schedule of that name, or null; valid until the schedule is set again or removed.
  const Schedule* FindSchedule(std::string_view name) const;

  // One frame: advances the game time and fires each due schedule at most once.
  // Handlers may set, replace or remove schedules; a nested Tick from a handler is ignored.
  void Tick(float frameDelta);

  // The engine ticks timers after the frame's routines.
  void LateUpdate(float frameDelta) override { Tick(frameDelta); }

 private:
  struct Entry {
    std::unique_ptr<Schedule> schedule;
    // Order of creation; tells a schedule added during a pass from the ones it started with.
    std::uint64_t serial = 0;
  };

  void Fire(Schedule& schedule);
  void Retire(std::unique_ptr<Schedule> schedule);

  double gameTime_ = 0.0;
  bool isTimerOn_ = false;
  std::map<std::string, Entry, std::less<>> schedules_;
  std::uint64_t nextSerial_ = 0;

  // Reused by every pass so a steady frame allocates nothing.
  std::vector<std::string> passNames_;
  std::size_t passCount_ = 0;
  bool inPass_ = false;
  // Schedules removed during a pass live until it ends: a handler may be removing itself.
  std::vector<std::unique_ptr<Schedule>> retired_;
};

}  // namespace stall

// Taps per second over the last half minute: the pace the time-to-afford estimates assume.
// Told of each tap with the frame clock's time; never reads a clock itself. A tap allocates nothing.
#pragma once

#include <array>
#include <cstddef>

namespace stall {

class TapRateMeter {
 public:
  static constexpr double kWindowSeconds = 30.0;
  // A few taps right after a pause must not read as a burst: the rate is over this much at least.
  static constexpr double kShortestSpan = 5.0;

  // One tap at `now` (seconds on the frame clock).
  void Count(double now);
  // Taps in the last half minute over the time they span up to now; 0 when none.
  double PerSecond(double now) const;

 private:
  // Far above any finger's pace over half a minute; the oldest taps are overwritten past it.
  static constexpr std::size_t kCapacity = 1024;

  std::array<double, kCapacity> times_{};
  std::size_t next_ = 0;
  std::size_t count_ = 0;
};

}  // namespace stall

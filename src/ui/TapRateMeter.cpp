/*
 * Keeps tap times in a ring that Count overwrites and PerSecond walks from newest to oldest,
 * stopping at the first one outside the window.
 */
#include "ui/TapRateMeter.h"

#include <algorithm>

namespace stall {

void TapRateMeter::Count(double now) {
  times_[next_] = now;
  next_ = (next_ + 1) % kCapacity;
  count_ = std::min(count_ + 1, kCapacity);
}

double TapRateMeter::PerSecond(double now) const {
  std::size_t taps = 0;
  double oldest = now;
  for (std::size_t i = 1; i <= count_; ++i) {
    const double t = times_[(next_ + kCapacity - i) % kCapacity];
    if (t <= now - kWindowSeconds) break;
    ++taps;
    oldest = t;
  }
  if (taps == 0) return 0.0;
  // Three taps within the last second give 3 / 5 = 0.6.
  const double span = std::clamp(now - oldest, kShortestSpan, kWindowSeconds);
  return static_cast<double>(taps) / span;
}

}  // namespace stall

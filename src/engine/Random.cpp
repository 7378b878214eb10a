#include "engine/Random.h"

#include <cmath>

namespace stall {

// Distributions are written out by hand: the standard ones differ between libraries,
// and a run must replay the same on the desktop, the web and the simulator.
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(engine_() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

float Random::Value() {
  const float v = static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);  // [0, 1)
  return v;
}

}  // namespace stall

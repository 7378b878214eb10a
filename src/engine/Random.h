// The one seedable generator behind every random draw of the game, so a run can be replayed.
#pragma once

#include <cstdint>
#include <random>

namespace stall {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1).
  float Value();

 private:
  std::mt19937_64 engine_;
};

}  // namespace stall

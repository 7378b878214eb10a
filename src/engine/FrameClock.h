// The frame clock: read once per frame, so every read within a frame gives the same value.
#pragma once

#include <cstdint>

namespace stall {

struct FrameClock {
  static constexpr float kFixedStep = 0.02f;

  float time = 0.0f;        // seconds since the program started
  float delta = 0.0f;       // duration of the current frame
  std::uint64_t frame = 0;  // frames begun so far
  std::uint64_t fixedSteps = 0;
};

}  // namespace stall

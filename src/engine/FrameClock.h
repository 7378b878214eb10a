// The frame clock: read once per frame, so every read within a frame gives the same value.
// Time is summed in double: a float sum of 1/60 s frames drifts within hours and stops within days.
// Whoever needs a float measures a span on this clock first and rounds the span, never the time.
#pragma once

#include <cstdint>

namespace stall {

struct FrameClock {
  static constexpr float kFixedStep = 0.02f;

  double time = 0.0;        // seconds since the program started
  float delta = 0.0f;       // duration of the current frame
  std::uint64_t frame = 0;  // frames begun so far
  std::uint64_t fixedSteps = 0;
};

}  // namespace stall

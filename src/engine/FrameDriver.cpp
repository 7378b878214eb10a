#include "engine/FrameDriver.h"

#include <cmath>

namespace stall {

void FrameDriver::RunSeconds(float seconds) {
  if (!(seconds > 0.0f)) return;
  // A float past int's range would be undefined to convert; no script waits that long.
  const float frames = std::ceil(seconds / FrameDelta() - 1e-4f);
  RunFrames(frames >= 2.0e9f ? 2000000000 : static_cast<int>(frames));
}

}  // namespace stall

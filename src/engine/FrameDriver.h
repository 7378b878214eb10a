// What a script needs from whoever owns the loop: run frames and touch the screen.
// The simulator steps a virtual clock; the desktop game runs real frames with real input events.
#pragma once

#include "engine/Math.h"

namespace stall {

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  virtual float FrameDelta() const = 0;
  virtual void RunFrames(int count) = 0;
  // Frames covering that much frame time (at least one when seconds > 0).
  void RunSeconds(float seconds);
  // One press (or release) at a screen point, then one frame.
  virtual void Down(Vec2 screen, int fingerId = 0) = 0;
  virtual void Up(Vec2 screen, int fingerId = 0) = 0;
  virtual Vec2 ScreenCenter() const = 0;
};

}  // namespace stall

// The simulator's loop: a virtual clock at a fixed frame rate and fingers fed by code.
// Nothing here reads the wall clock, so a run with the same seed repeats bit for bit.
#pragma once

#include "engine/Engine.h"

namespace stall {

class HeadlessDriver {
 public:
  HeadlessDriver(Engine& engine, int framesPerSecond);

  float FrameDelta() const { return frameDelta_; }
  void RunFrames(int count);
  // Frames covering that much frame time (at least one when seconds > 0).
  void RunSeconds(float seconds);
  // A press in one frame and its release in the next, at a screen point.
  void Tap(Vec2 screen, int fingerId = 0);
  void Down(Vec2 screen, int fingerId = 0);
  void Up(Vec2 screen, int fingerId = 0);
  Vec2 ScreenCenter() const;

 private:
  Engine& engine_;
  float frameDelta_;
};

}  // namespace stall

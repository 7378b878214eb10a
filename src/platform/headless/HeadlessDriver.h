// The simulator's loop: a virtual clock at a fixed frame rate and fingers fed by code.
// Nothing here reads the wall clock, so a run with the same seed repeats bit for bit.
#pragma once

#include "engine/Engine.h"
#include "engine/FrameDriver.h"

namespace stall {

class HeadlessDriver : public FrameDriver {
 public:
  HeadlessDriver(Engine& engine, int framesPerSecond);

  float FrameDelta() const override { return frameDelta_; }
  void RunFrames(int count) override;
  // A press in one frame and its release in the next, at a screen point.
  void Tap(Vec2 screen, int fingerId = 0);
  void Down(Vec2 screen, int fingerId = 0) override;
  void Up(Vec2 screen, int fingerId = 0) override;
  Vec2 ScreenCenter() const override;

 private:
  Engine& engine_;
  float frameDelta_;
};

}  // namespace stall

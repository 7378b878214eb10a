// Runs real frames of the desktop window for a script: touches become SDL events in its queue,
// so they travel the same road as a player's.
#pragma once

#include <functional>

#include "engine/FrameDriver.h"

namespace stall {

class SdlFrameDriver : public FrameDriver {
 public:
  // frame: runs one real frame of the window's loop (events, tick, draw); false once the window closed.
  SdlFrameDriver(std::function<bool()> frame, std::function<Vec2()> screenSize, float frameDelta);

  float FrameDelta() const override { return frameDelta_; }
  void RunFrames(int count) override;
  void Down(Vec2 screen, int fingerId = 0) override;
  void Up(Vec2 screen, int fingerId = 0) override;
  Vec2 ScreenCenter() const override;
  bool Closed() const { return closed_; }

 private:
  void PushMouse(Vec2 screen, bool down);
  std::function<bool()> frame_;
  std::function<Vec2()> screenSize_;
  float frameDelta_;
  bool closed_ = false;
};

}  // namespace stall

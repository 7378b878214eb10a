// Runs frames of the page for a script handed over by a test or tool: fixed frame times instead of
// the browser's clock, touches straight into the engine's queue, each frame drawn on the canvas.
#pragma once

#include <functional>

#include "engine/Engine.h"
#include "engine/FrameDriver.h"

namespace stall {

class WebFrameDriver : public FrameDriver {
 public:
  // frame: one whole frame of the page (input, tick, draw) of the given length.
  WebFrameDriver(Engine& engine, std::function<void(float)> frame, float frameDelta);

  float FrameDelta() const override { return frameDelta_; }
  void RunFrames(int count) override;
  void Down(Vec2 screen, int fingerId = 0) override;
  void Up(Vec2 screen, int fingerId = 0) override;
  Vec2 ScreenCenter() const override;

 private:
  Engine& engine_;
  std::function<void(float)> frame_;
  float frameDelta_;
};

}  // namespace stall

// The simulator's loop: a virtual clock at a fixed frame rate, fingers fed by the script, and the
// stand-in advert service and silent audio stepped with each frame. Never reads the wall clock.
#pragma once

#include "engine/Engine.h"
#include "engine/FrameDriver.h"

namespace stall {

class LocalAdvertService;
class NullAudioOutput;

class SimFrameDriver : public FrameDriver {
 public:
  // adverts and audio may be null; both must outlive the driver.
  SimFrameDriver(Engine& engine, int framesPerSecond, LocalAdvertService* adverts, NullAudioOutput* audio);

  float FrameDelta() const override { return frameDelta_; }
  void RunFrames(int count) override;
  void Down(Vec2 screen, int fingerId = 0) override;
  void Up(Vec2 screen, int fingerId = 0) override;
  Vec2 ScreenCenter() const override;

 private:
  void RunFrame();

  Engine& engine_;
  float frameDelta_;
  LocalAdvertService* adverts_;
  NullAudioOutput* audio_;
};

}  // namespace stall

/*
 * Advances the engine in frames of one fixed length, so the game time that passes depends on the
 * number of frames alone. RunFrames, Down and Up share RunFrame, which steps adverts, engine and
 * sound in that order.
 */
#include "app/sim/SimFrameDriver.h"

#include <cmath>

#include "engine/LocalAdvertService.h"
#include "engine/audio/NullAudioOutput.h"

namespace stall {

// A rate of zero or less falls back to 60; a rate of 50 gives 0.02 seconds a frame.
SimFrameDriver::SimFrameDriver(Engine& engine, int framesPerSecond, LocalAdvertService* adverts,
                               NullAudioOutput* audio)
    : engine_(engine),
      frameDelta_(1.0f / static_cast<float>(framesPerSecond > 0 ? framesPerSecond : 60)),
      adverts_(adverts),
      audio_(audio) {}

void SimFrameDriver::RunFrame() {
  // An advert shown last frame reports its outcome before this frame's input, as on a device.
  if (adverts_) adverts_->Tick();
  engine_.Tick(frameDelta_);
  if (audio_) audio_->Advance(frameDelta_);
}

void SimFrameDriver::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

// The event is queued before the frame so that this frame's tick can read it. A tap, Down then Up,
// therefore takes two frames.
void SimFrameDriver::Down(Vec2 screen, int fingerId) {
  engine_.GetInput().Push({fingerId, PointerPhase::Down, screen});
  RunFrame();
}

void SimFrameDriver::Up(Vec2 screen, int fingerId) {
  engine_.GetInput().Push({fingerId, PointerPhase::Up, screen});
  RunFrame();
}

Vec2 SimFrameDriver::ScreenCenter() const {
  const Vec2 s = engine_.ScreenSize();
  return {s.x * 0.5f, s.y * 0.5f};
}

}  // namespace stall

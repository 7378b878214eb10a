/*
 * Steps the engine by a constant time per frame and feeds it pointer events, running one frame
 * after each, so a tap's press and release fall in separate frames.
 */
#include "platform/headless/HeadlessDriver.h"

#include <cmath>

namespace stall {

// A rate of zero or less becomes 60, which also keeps the division defined.
HeadlessDriver::HeadlessDriver(Engine& engine, int framesPerSecond)
    : engine_(engine), frameDelta_(1.0f / static_cast<float>(framesPerSecond > 0 ? framesPerSecond : 60)) {}

void HeadlessDriver::RunFrames(int count) {
  for (int i = 0; i < count; ++i) engine_.Tick(frameDelta_);
}

void HeadlessDriver::Down(Vec2 screen, int fingerId) {
  engine_.GetInput().Push({fingerId, PointerPhase::Down, screen});
  RunFrames(1);
}

void HeadlessDriver::Up(Vec2 screen, int fingerId) {
  engine_.GetInput().Push({fingerId, PointerPhase::Up, screen});
  RunFrames(1);
}

void HeadlessDriver::Tap(Vec2 screen, int fingerId) {
  Down(screen, fingerId);
  Up(screen, fingerId);
}

Vec2 HeadlessDriver::ScreenCenter() const {
  const Vec2 s = engine_.ScreenSize();
  return {s.x * 0.5f, s.y * 0.5f};
}

}  // namespace stall

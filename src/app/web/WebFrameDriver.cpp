/*
 * Runs scripted input and frames through a frame function supplied by the owner, each with the
 * same fixed delta, so the owner decides what a frame does.
 */
#include "app/web/WebFrameDriver.h"

#include <cmath>
#include <utility>

namespace stall {

WebFrameDriver::WebFrameDriver(Engine& engine, std::function<void(float)> frame, float frameDelta)
    : engine_(engine), frame_(std::move(frame)), frameDelta_(frameDelta) {}

void WebFrameDriver::RunFrames(int count) {
  for (int i = 0; i < count; ++i) frame_(frameDelta_);
}

// Queued before the frame runs, so that frame can already read the press.
void WebFrameDriver::Down(Vec2 screen, int fingerId) {
  engine_.GetInput().Push({fingerId, PointerPhase::Down, screen});
  frame_(frameDelta_);
}

void WebFrameDriver::Up(Vec2 screen, int fingerId) {
  engine_.GetInput().Push({fingerId, PointerPhase::Up, screen});
  frame_(frameDelta_);
}

Vec2 WebFrameDriver::ScreenCenter() const {
  const Vec2 s = engine_.ScreenSize();
  return {s.x * 0.5f, s.y * 0.5f};
}

}  // namespace stall

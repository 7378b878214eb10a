/*
 * Plays a script's presses and frames through the window's own loop: a press or release is queued
 * as an SDL mouse event and one frame is run straight after, so the loop can take it up before the
 * call returns.
 */
#include "platform/sdl/SdlFrameDriver.h"

#include <SDL.h>

#include <cmath>

namespace stall {

SdlFrameDriver::SdlFrameDriver(std::function<bool()> frame, std::function<Vec2()> screenSize, float frameDelta)
    : frame_(std::move(frame)), screenSize_(std::move(screenSize)), frameDelta_(frameDelta) {}

void SdlFrameDriver::RunFrames(int count) {
  // A closed window ends the run early and stays closed, so later calls run no frame at all.
  for (int i = 0; i < count && !closed_; ++i) closed_ = !frame_();
}

void SdlFrameDriver::PushMouse(Vec2 screen, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.which = 0;
  event.button.x = static_cast<int>(std::lround(screen.x));
  event.button.y = static_cast<int>(std::lround(screen.y));
  // Scripts speak in drawn pixels; the loop reads window points, so mark the event as pixels.
  event.button.windowID = 0xFFFFFFFFu;
  SDL_PushEvent(&event);
}

void SdlFrameDriver::Down(Vec2 screen, int) {
  PushMouse(screen, true);
  RunFrames(1);
}

void SdlFrameDriver::Up(Vec2 screen, int) {
  PushMouse(screen, false);
  RunFrames(1);
}

Vec2 SdlFrameDriver::ScreenCenter() const {
  const Vec2 s = screenSize_();
  return {s.x * 0.5f, s.y * 0.5f};
}

}  // namespace stall

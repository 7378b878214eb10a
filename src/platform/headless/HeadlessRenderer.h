// Draws nothing; counts what it was asked to draw so tests can see a frame happened.
#pragma once

#include <cstddef>

#include "engine/Renderer.h"

namespace stall {

class HeadlessRenderer : public Renderer {
 public:
  void BeginFrame(Vec2) override { ++frames; draws = 0; }
  void SetClip(Rect) override {}
  void FillRect(Rect, Color) override { ++draws; }
  void DrawSprite(const SpriteDraw&) override { ++draws; }
  void DrawText(const TextDraw&) override { ++draws; }
  void EndFrame() override {}

  std::size_t frames = 0;
  std::size_t draws = 0;
};

}  // namespace stall

// A renderer that draws nothing: the sprites a hidden node would draw go to the real renderer as
// pictures to prepare (Renderer::PrefetchSprite); fills, texts and clips are dropped.
#pragma once

#include "engine/Renderer.h"

namespace stall {

class PrefetchRenderer : public Renderer {
 public:
  explicit PrefetchRenderer(Renderer& target) : target_(target) {}

  void BeginFrame(Vec2 screenSize) override { (void)screenSize; }
  void SetClip(Rect clip) override { (void)clip; }
  void FillRect(Rect rect, Color color) override {
    (void)rect;
    (void)color;
  }
  void DrawSprite(const SpriteDraw& draw) override { target_.PrefetchSprite(draw); }
  void DrawText(const TextDraw& draw) override { (void)draw; }
  void EndFrame() override {}

 private:
  Renderer& target_;
};

}  // namespace stall

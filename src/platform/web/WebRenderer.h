// Draws the engine's frame on the page's canvas through its 2D context: SVG sprites as browser
// images loaded once from assets/sprites/, rich-text runs laid out with the browser's fonts and
// cached until they change. Everything is in canvas pixels (device pixels). Must not know nodes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Renderer.h"

namespace stall {

class WebRenderer : public Renderer {
 public:
  void BeginFrame(Vec2 screenSize) override;
  void SetClip(Rect clip) override;
  void FillRect(Rect rect, Color color) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawText(const TextDraw& draw) override;
  void EndFrame() override;

 private:
  struct CachedText {
    int id = 0;
    std::uint64_t lastFrame = 0;
  };
  int SpriteId(std::string_view path);
  int TextId(const TextDraw& draw);
  void TrimTexts();

  std::map<std::string, int, std::less<>> sprites_;
  std::map<std::string, bool, std::less<>> warnedSprites_;
  std::map<std::string, CachedText, std::less<>> texts_;
  std::string keyScratch_;
  int nextSprite_ = 1;
  int nextText_ = 1;
  std::uint64_t frame_ = 0;
};

}  // namespace stall

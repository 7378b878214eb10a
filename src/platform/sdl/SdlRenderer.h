// Draws the engine's frame with SDL_Renderer: SVG sprites rasterised by SDL_image at the size
// they are shown (cached per size), rich-text runs with SDL_ttf (cached until they change).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/Renderer.h"
#include "engine/Resources.h"

namespace stall {

class SdlRenderer : public Renderer {
 public:
  // fontFile: a TTF with Korean glyphs. Throws std::runtime_error when it cannot be opened.
  SdlRenderer(SDL_Renderer* renderer, const Resources& resources, std::string fontFile);
  ~SdlRenderer() override;

  void BeginFrame(Vec2 screenSize) override;
  void SetClip(Rect clip) override;
  void FillRect(Rect rect, Color color) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawText(const TextDraw& draw) override;
  void EndFrame() override;
  void SceneChanged() override;

  // Finds a Korean font through fontconfig; throws with an install hint when there is none.
  static std::string FindKoreanFont();

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    std::uint64_t lastFrame = 0;
    bool opaque = false;  // every pixel opaque: copied without blending when drawn at full alpha
  };
  // The pixel size a picture was last drawn at, since which frame it has held, and when last drawn.
  struct DrawnSize {
    int w = 0;
    int h = 0;
    std::uint64_t since = 0;
    std::uint64_t lastFrame = 0;
  };
  // Frames a size must hold before a picture gets a raster of exactly that size.
  static constexpr std::uint64_t kHoldFrames = 30;
  // The cache key of a picture at a raster size (in keyScratch_).
  const std::string& SpriteKey(std::string_view path, int w, int h);
  CachedTexture* SpriteTexture(std::string_view path, int w, int h);
  // The raster for a picture drawn at px: exact when first seen or once its size has held (a 1:1 copy
  // costs a fraction of a scaled one in software), size-stepped while it changes (a tween).
  CachedTexture* SpriteRaster(std::string_view path, const SDL_Rect& px, bool& exact);
  void UseBlend(const CachedTexture& raster, Uint8 alpha);
  // The picture's own size in sprite units (its SVG width and height), 0x0 when it cannot be read.
  SDL_Point NaturalSize(std::string_view path);
  void DrawNineSlice(const SpriteDraw& draw);
  TTF_Font* Font(int pixelSize);
  CachedTexture* TextTexture(const TextDraw& draw, int width);
  void TrimCaches();

  SDL_Renderer* renderer_;
  const Resources& resources_;
  std::string fontFile_;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, CachedTexture> sprites_;
  std::unordered_map<std::string, CachedTexture> texts_;
  std::unordered_map<std::string, bool> missingSprites_;
  std::unordered_map<std::string, SDL_Point> naturalSizes_;
  std::map<std::string, DrawnSize, std::less<>> drawnSizes_;
  std::string keyScratch_;
  std::uint64_t frame_ = 0;
};

}  // namespace stall

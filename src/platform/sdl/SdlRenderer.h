// Draws the engine's frame with SDL_Renderer: SVG sprites rasterised by SDL_image at the size
// they are shown (cached per size), rich-text runs with SDL_ttf in the lines the engine's
// LineBreaker gives (cached until they change).
// The frame's copies are recorded and drawn at its end by RetainedFrame (only what changed, in software).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/render/PanelSightings.h"
#include "engine/render/RasterSize.h"
#include "platform/sdl/RetainedFrame.h"
#include "platform/sdl/SdlFonts.h"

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

  // The window lost what it showed (exposed, resized, restored): the next frame draws everything.
  void InvalidateAll() { recorded_.InvalidateAll(); }
  // Pixels drawn by the last frame, for tests and benchmarks (0 when nothing changed).
  std::int64_t LastDrawnArea() const { return recorded_.LastDrawnArea(); }

  // Finds a Korean font through fontconfig; throws with an install hint when there is none.
  static std::string FindKoreanFont();

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;  // none when nothing of the picture is visible
    int w = 0;                       // the whole raster; the texture holds only its visible part
    int h = 0;
    std::uint64_t lastFrame = 0;
    bool opaque = false;           // every pixel opaque: copied without blending when drawn at full alpha
    SDL_Rect visible{0, 0, 0, 0};  // where the texture sits in the whole raster
  };
  // The cache key of a picture at a raster size (in keyScratch_).
  const std::string& SpriteKey(std::string_view path, int w, int h);
  // crop: keep only the part that is not transparent (not for nine-slice pictures).
  CachedTexture* SpriteTexture(std::string_view path, int w, int h, bool crop);
  // The raster for a picture drawn at px: of exactly that size when first seen or once the size has
  // held, of a size step while it changes (a tween).
  CachedTexture* SpriteRaster(std::string_view path, const SDL_Rect& px);
  static SDL_BlendMode BlendFor(const CachedTexture& raster, Uint8 alpha);
  // The picture's own size in sprite units (its SVG width and height), 0x0 when it cannot be read.
  SDL_Point NaturalSize(std::string_view path);
  void DrawNineSlice(const SpriteDraw& draw);
  // The nine-slice picture put together at w x h, once that size has held for a frame; else none.
  CachedTexture* PanelTexture(std::string_view path, const CachedTexture& raster, float border, int w, int h);
  // Names a text's raster by its runs and layout, so a frame builds no key strings.
  static std::uint64_t TextKey(const TextDraw& draw, int width);
  CachedTexture* TextTexture(const TextDraw& draw, int width, std::uint64_t key);
  // A surface for each piece of layout_ (none where SDL_ttf drew nothing), in pieceSurfaces_.
  void RenderPieces(const TextDraw& draw);
  void TrimCaches();

  SDL_Renderer* renderer_;
  const Resources& resources_;
  SdlFonts fonts_;
  TextLayout layout_;  // a text being made; kept for its storage
  std::vector<SDL_Surface*> pieceSurfaces_;
  std::vector<SDL_Point> lineSizes_;
  std::string pieceText_;
  std::unordered_map<std::string, CachedTexture> sprites_;
  std::unordered_map<std::uint64_t, CachedTexture> texts_;  // by a hash of the runs and layout
  std::unordered_map<std::string, bool> missingSprites_;
  std::unordered_map<std::string, SDL_Point> naturalSizes_;
  std::map<std::string, RasterSize, std::less<>> drawnSizes_;
  PanelSightings panelsSeen_;
  std::string keyScratch_;
  std::uint64_t frame_ = 0;

  RetainedFrame recorded_;
};

}  // namespace stall

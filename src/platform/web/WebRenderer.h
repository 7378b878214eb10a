// Draws the engine's frame on the page's canvas (gfx.js, Canvas 2D), as the desktop renderer does:
// every SVG rasterised once at the pixel size it is shown and copied 1:1, nine-slice panels put
// together once per size, texts laid out once into the lines the engine's LineBreaker gives, with
// widths the page measures. The frame's draws are recorded and compared with the
// frame on screen; only the rectangles that changed are drawn again, and a frame that changed
// nothing makes no canvas call. ?redraw=whole draws every frame whole (the benchmarks' baseline).
// The picture is drawn on gfx.js's tiles, each dirty rectangle on the tiles it crosses, so the
// browser copies only those to the screen. Everything is in canvas pixels (device pixels). Must not
// know nodes.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/render/FrameRecord.h"
#include "platform/web/WebSpriteCache.h"
#include "platform/web/WebTextMeasure.h"

namespace stall {

class WebRenderer : public Renderer {
 public:
  WebRenderer();

  void BeginFrame(Vec2 screenSize) override;
  void SetClip(Rect clip) override;
  void FillRect(Rect rect, Color color) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawText(const TextDraw& draw) override;
  void EndFrame() override;
  void SceneChanged() override;
  void PrepareSprite(std::string_view sprite) override;
  // Hidden windows' pictures are rasterised a few milliseconds a frame, in frames that rasterise
  // nothing of their own, until every one is there.
  bool WantsPrefetch() override;
  void PrefetchSprite(const SpriteDraw& draw) override;
  // One picture a frame, only in a frame that rasterised nothing else: a full-screen layer alone
  // takes tens of milliseconds on a phone.
  bool PrepareSpriteDraw(const SpriteDraw& draw) override;
  // The last frame changed no pixel and left nothing to load or make ahead.
  bool LastFrameStill() const { return lastFrameStill_; }

 private:
  // One canvas call of the frame.
  struct Draw {
    enum class Kind : std::uint8_t { Fill, Copy, Turned, Band };
    Kind kind = Kind::Fill;
    int surface = 0;  // a raster, panel or text of gfx.js (none for a fill)
    float x = 0.0f;   // where it lands; for a turned copy, the raster's top-left corner before turning
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    int sx = 0;  // the band's part of the raster
    int sy = 0;
    int sw = 0;
    int sh = 0;
    float degrees = 0.0f;
    bool flip = false;
    Color color;  // a fill's colour; a copy's alpha in color.a
  };
  // A text the frame shows, where, for tests and tools.
  struct TextSpot {
    int surface = 0;
    float x = 0.0f;
    float y = 0.0f;
    int w = 0;
    int h = 0;
    bool operator==(const TextSpot&) const = default;
  };
  struct CachedText {
    int surface = 0;
    int w = 0;
    int h = 0;
    std::uint64_t lastFrame = 0;
  };
  // One recorded frame: the draws and their footprints, index for index.
  struct Frame {
    FrameRecord record;
    std::vector<Draw> draws;
    std::vector<TextSpot> texts;
    void Clear() {
      record.Clear();
      draws.clear();
      texts.clear();
    }
  };

  void Record(const Draw& draw, const IntRect& opaque);
  void DrawBands(const SpriteDraw& draw, const WebSpriteCache::Surface& raster, float border);
  void DrawNineSlice(const SpriteDraw& draw);
  void DrawHole(Rect rect);
  const CachedText* TextFor(const TextDraw& draw);
  // Draws area again from what frame holds, on every tile it crosses.
  void DrawArea(const Frame& frame, const IntRect& area);
  // Draws area, which lies on one tile, again from what frame holds.
  void Redraw(const Frame& frame, const IntRect& area, int tile);
  // Reads the tiles' edges from gfx.js after they were laid out.
  void ReadTiles();
  void Issue(const Draw& draw) const;
  void Present();
  // Tells gfx.js which texts the frame on screen shows, when that changed (for tests and tools).
  void ReportTexts(const Frame& frame);
  void TrimTexts();

  WebSpriteCache sprites_;
  std::unordered_map<std::uint64_t, CachedText> texts_;  // by a hash of the runs and layout
  WebTextMeasure measure_;
  TextLayout layout_;  // a text being made; kept for its storage
  Frame frames_[2];
  int shown_ = 0;  // frames_[shown_] is what the canvas shows; the other one is being recorded
  bool inFrame_ = false;
  bool lastFrameStill_ = false;
  bool wholeRedraw_ = false;
  bool drawEverything_ = true;
  // After a start or a scene change the old picture stays until the new one has every picture.
  bool holding_ = true;
  int heldFrames_ = 0;
  bool missing_ = false;  // a picture of this frame is not ready yet
  int textsMade_ = 0;     // this frame
  bool reportedWarming_ = false;
  bool prefetchWanted_ = true;  // some hidden window's picture is not made yet
  int screenW_ = 0;
  int screenH_ = 0;
  IntRect clip_;
  DirtyRegion dirty_;
  // Tile edges in canvas pixels: tileColumns_ + 1 column edges, then tileRows_ + 1 row edges.
  static constexpr int kMaxTileEdges = 256;
  int tileEdges_[kMaxTileEdges] = {};
  int tileColumns_ = 0;
  int tileRows_ = 0;
  std::vector<TextSpot> textsReported_;
  std::uint64_t frame_ = 0;
};

}  // namespace stall

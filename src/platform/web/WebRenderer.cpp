#include "platform/web/WebRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CacheRules.h"
#include "engine/render/Coverage.h"
#include "engine/render/Fnv.h"
#include "engine/render/NineSliceBands.h"
#include "engine/text/RunPixels.h"

extern "C" {
int stall_gfx_whole_redraw();
int stall_gfx_begin(int width, int height, double rasterBudgetMs);
void stall_gfx_end(double dirtyPixels, int presented);
int stall_gfx_tile_edges(int* edges, int capacity);
void stall_gfx_region(int tile, int x, int y, int w, int h, int clear);
void stall_gfx_region_clip(int x, int y, int w, int h);
void stall_gfx_region_end();
void stall_gfx_fill(float x, float y, float w, float h, float r, float g, float b, float a);
void stall_gfx_copy(int surface, float x, float y, float alpha);
void stall_gfx_turned(int surface, float x, float y, float degrees, int flip, float alpha);
void stall_gfx_band(int surface, int sx, int sy, int sw, int sh, float x, float y, float w, float h, float alpha);
void stall_gfx_free(int surface);
void stall_gfx_raster_budget(double ms);
void stall_gfx_warming(int warming);
void stall_gfx_text_new(int align);
void stall_gfx_text_run(const char* text, float px, float r, float g, float b, float a, int lineBreak);
void stall_gfx_text_line(float width, int emptyRun);
void stall_gfx_text_piece(int run, const char* text, int length, float x, float width);
int stall_gfx_text_done(int* w, int* h);
void stall_gfx_texts_clear();
void stall_gfx_text_shown(int surface, float x, float y, int w, int h);
}

namespace stall {

namespace {

// While the old picture is held after a scene change, new rasters get this much of each frame, so
// no frame turns into one long task; the held picture shows at most this many frames.
constexpr double kHeldRasterMs = 8.0;
constexpr int kMaxHeldFrames = 90;
// Texts set while a new scene is being made, a frame: a scene's first frame sets every label at
// once, tens of milliseconds on a phone, so they are spread over the frames the old picture holds.
constexpr int kTextsPerHeldFrame = 4;
// A frame with nothing of its own to rasterise gives hidden windows' pictures this much time.
constexpr double kPrefetchMs = 3.0;
// A picture made ahead for the next scene gets the frame's raster time only when none is spent yet.
constexpr double kNextSceneMs = 0.5;

int Byte(float channel) { return static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

IntRect ToPixels(Rect r) {
  return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), static_cast<int>(std::ceil(r.w)),
          static_cast<int>(std::ceil(r.h))};
}

// A nine-slice panel's pixels: its edges rounded to the nearest whole pixel.
IntRect PanelPixels(Rect r) {
  const int x = static_cast<int>(std::lround(r.x));
  const int y = static_cast<int>(std::lround(r.y));
  return {x, y, static_cast<int>(std::lround(r.x + r.w)) - x, static_cast<int>(std::lround(r.y + r.h)) - y};
}

}  // namespace

WebRenderer::WebRenderer() {
  for (Frame& f : frames_) {
    f.draws.reserve(1024);
  }
}

void WebRenderer::BeginFrame(Vec2 screenSize) {
  ++frame_;
  if (frame_ == 1) wholeRedraw_ = stall_gfx_whole_redraw() != 0;
  sprites_.BeginFrame(frame_);
  measure_.BeginFrame(frame_);
  sprites_.ResetMade();
  frames_[1 - shown_].Clear();
  inFrame_ = true;
  missing_ = false;
  textsMade_ = 0;
  clip_ = {};
  const int w = static_cast<int>(std::lround(screenSize.x));
  const int h = static_cast<int>(std::lround(screenSize.y));
  if (w != screenW_ || h != screenH_) {
    drawEverything_ = true;
    // Pictures made ahead for the old size would never be asked for again.
    sprites_.Cool();
    prefetchWanted_ = true;
  }
  screenW_ = w;
  screenH_ = h;
  // gfx.js tells of tiles laid out again or that lost their pixels since they were last drawn.
  if (stall_gfx_begin(w, h, holding_ ? kHeldRasterMs : -1.0)) {
    drawEverything_ = true;
    ReadTiles();
  }
}

void WebRenderer::ReadTiles() {
  const int counts = stall_gfx_tile_edges(tileEdges_, kMaxTileEdges);
  tileColumns_ = std::max(0, (counts & 0xFFFF) - 1);
  tileRows_ = std::max(0, (counts >> 16) - 1);
}

void WebRenderer::SetClip(Rect clip) { clip_ = clip.w > 0.0f && clip.h > 0.0f ? ToPixels(clip) : IntRect{}; }

void WebRenderer::Record(const Draw& draw, const IntRect& opaque) {
  const IntRect bounds = CoveredPixels(draw.x, draw.y, draw.w, draw.h, draw.degrees, draw.w * 0.5f, draw.h * 0.5f);
  Fnv fnv;
  fnv.Add(static_cast<int>(draw.kind));
  // A surface id names its pixels: ids are never used twice.
  fnv.Add(draw.surface);
  fnv.Add(draw.x);
  fnv.Add(draw.y);
  fnv.Add(draw.w);
  fnv.Add(draw.h);
  fnv.Add(IntRect{draw.sx, draw.sy, draw.sw, draw.sh});
  fnv.Add(draw.degrees);
  fnv.Add(draw.flip ? 1 : 0);
  fnv.Add(draw.color.r);
  fnv.Add(draw.color.g);
  fnv.Add(draw.color.b);
  fnv.Add(draw.color.a);
  const IntRect screen{0, 0, screenW_, screenH_};
  IntRect clip = screen;
  if (!clip_.Empty() && !Intersect(clip_, screen, clip)) return;
  // A draw after the frame ended (the page's error banner) goes onto the frame on screen at once.
  Frame& frame = frames_[inFrame_ ? 1 - shown_ : shown_];
  if (!frame.record.Add(bounds, fnv.Value(), clip, opaque)) return;
  frame.draws.push_back(draw);
  if (!inFrame_) DrawArea(frame, frame.record.Footprints().back().bounds);
}

void WebRenderer::FillRect(Rect rect, Color color) {
  Draw fill;
  fill.kind = Draw::Kind::Fill;
  fill.x = rect.x;
  fill.y = rect.y;
  fill.w = rect.w;
  fill.h = rect.h;
  fill.color = color;
  const IntRect opaque = color.a >= 1.0f ? SurelyCovered(rect.x, rect.y, rect.w, rect.h) : IntRect{};
  Record(fill, opaque);
}

void WebRenderer::DrawHole(Rect rect) { FillRect(rect, {1.0f, 0.0f, 1.0f, 0.35f}); }

void WebRenderer::DrawSprite(const SpriteDraw& draw) {
  if (draw.rect.w < 0.5f || draw.rect.h < 0.5f || draw.color.a <= 0.0f) return;
  if (draw.border > 0.0f) {
    DrawNineSlice(draw);
    return;
  }
  const IntRect px = ToPixels(draw.rect);
  const WebSpriteCache::Surface* raster = nullptr;
  switch (sprites_.Raster(draw.sprite, px.w, px.h, draw.color, &raster)) {
    case WebSpriteCache::State::Failed: DrawHole(draw.rect); return;  // a visible hole, never a crash
    case WebSpriteCache::State::NotYet: missing_ = true; return;
    case WebSpriteCache::State::Ready: break;
  }
  // The raster lands 1:1 on whole pixels, centred on the rectangle asked for (it may be a pixel or
  // a tween's size step off it), as on the desktop.
  Draw copy;
  copy.surface = raster->id;
  copy.x = std::round(draw.rect.x + (draw.rect.w - static_cast<float>(raster->w)) * 0.5f);
  copy.y = std::round(draw.rect.y + (draw.rect.h - static_cast<float>(raster->h)) * 0.5f);
  copy.w = static_cast<float>(raster->w);
  copy.h = static_cast<float>(raster->h);
  copy.degrees = draw.rotationDegrees;
  copy.flip = draw.flipX;
  copy.kind = copy.degrees != 0.0f || copy.flip ? Draw::Kind::Turned : Draw::Kind::Copy;
  copy.color = {1.0f, 1.0f, 1.0f, std::min(draw.color.a, 1.0f)};
  Record(copy, {});
}

void WebRenderer::DrawNineSlice(const SpriteDraw& draw) {
  const WebSpriteCache::Surface* raster = nullptr;
  float k = 1.0f;
  switch (sprites_.NineSliceRaster(draw.sprite, draw.borderScale, draw.color, &raster, &k)) {
    case WebSpriteCache::State::Failed: DrawHole(draw.rect); return;
    case WebSpriteCache::State::NotYet: missing_ = true; return;
    case WebSpriteCache::State::Ready: break;
  }
  const float border = draw.border * k;
  // A panel that keeps its size is put together once and then copied 1:1 in one piece.
  const IntRect px = PanelPixels(draw.rect);
  if (px.Empty()) return;
  if (const WebSpriteCache::Surface* panel = sprites_.Panel(*raster, border, px.w, px.h)) {
    Draw copy;
    copy.kind = Draw::Kind::Copy;
    copy.surface = panel->id;
    copy.x = static_cast<float>(px.x);
    copy.y = static_cast<float>(px.y);
    copy.w = static_cast<float>(px.w);
    copy.h = static_cast<float>(px.h);
    copy.color = {1.0f, 1.0f, 1.0f, std::min(draw.color.a, 1.0f)};
    Record(copy, {});
    return;
  }
  DrawBands(draw, *raster, border);
}

void WebRenderer::DrawBands(const SpriteDraw& draw, const WebSpriteCache::Surface& raster, float border) {
  const NineSliceBands b = BandsFor(static_cast<float>(raster.w), static_cast<float>(raster.h), border, draw.rect);
  Draw band;
  band.kind = Draw::Kind::Band;
  band.surface = raster.id;
  band.color = {1.0f, 1.0f, 1.0f, std::min(draw.color.a, 1.0f)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      band.sx = static_cast<int>(b.sx[col]);
      band.sy = static_cast<int>(b.sy[row]);
      band.sw = static_cast<int>(b.sx[col + 1] - b.sx[col]);
      band.sh = static_cast<int>(b.sy[row + 1] - b.sy[row]);
      // Band edges land on whole pixels, so neighbouring bands meet with neither a gap nor an overlap.
      band.x = std::round(b.dx[col]);
      band.y = std::round(b.dy[row]);
      band.w = std::round(b.dx[col + 1]) - band.x;
      band.h = std::round(b.dy[row + 1]) - band.y;
      if (band.sw > 0 && band.sh > 0 && band.w > 0.0f && band.h > 0.0f) Record(band, {});
    }
  }
}

const WebRenderer::CachedText* WebRenderer::TextFor(const TextDraw& draw) {
  Fnv fnv;
  fnv.Add(static_cast<int>(draw.fontSize * 4.0f));
  fnv.Add(static_cast<int>(draw.rect.w));
  fnv.Add(static_cast<int>(draw.align));
  fnv.Add(draw.wrap ? 1 : 0);
  for (const TextRun& run : *draw.runs) {
    fnv.Add(std::string_view(run.text));
    fnv.Add(Byte(run.color.r) | Byte(run.color.g) << 8 | Byte(run.color.b) << 16 | Byte(run.color.a) << 24);
    fnv.Add(static_cast<int>(RunPixels(run, draw.fontSize) * 4.0f));
    fnv.Add(run.lineBreakAfter ? 1 : 0);
  }
  const std::uint64_t key = fnv.Value();
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  if (holding_ && textsMade_ >= kTextsPerHeldFrame) {
    missing_ = true;
    return nullptr;
  }
  ++textsMade_;
  // The lines break here, as on the desktop; the page only draws them.
  measure_.MeasureAt(draw.fontSize);
  LineBreaker::Break(*draw.runs, static_cast<float>(static_cast<int>(draw.rect.w)), draw.wrap, measure_, layout_);
  stall_gfx_text_new(static_cast<int>(draw.align));
  for (const TextRun& run : *draw.runs) {
    stall_gfx_text_run(run.text.c_str(), RunPixels(run, draw.fontSize), run.color.r, run.color.g, run.color.b,
                       run.color.a, run.lineBreakAfter ? 1 : 0);
  }
  for (const TextLine& line : layout_.lines) {
    stall_gfx_text_line(line.width, line.emptyRun);
    for (std::uint32_t i = line.firstPiece; i < line.endPiece; ++i) {
      const TextPiece& piece = layout_.pieces[i];
      const char* text = (*draw.runs)[piece.run].text.data() + piece.begin;
      stall_gfx_text_piece(piece.run, text, static_cast<int>(piece.end - piece.begin), piece.x, piece.width);
    }
  }
  CachedText text;
  text.surface = stall_gfx_text_done(&text.w, &text.h);
  text.lastFrame = frame_;
  if (text.surface <= 0) return nullptr;
  return &texts_.emplace(key, text).first->second;
}

void WebRenderer::DrawText(const TextDraw& draw) {
  if (!draw.runs || draw.runs->empty()) return;
  const CachedText* text = TextFor(draw);
  if (!text) return;
  const float tw = static_cast<float>(text->w);
  const float th = static_cast<float>(text->h);
  float x = draw.rect.x;
  if (draw.align == TextAlign::Center) x += (draw.rect.w - tw) * 0.5f;
  if (draw.align == TextAlign::Right) x += draw.rect.w - tw;
  float y = draw.rect.y;
  if (draw.valign == TextVAlign::Middle) y += (draw.rect.h - th) * 0.5f;
  if (draw.valign == TextVAlign::Bottom) y += draw.rect.h - th;
  Draw copy;
  copy.kind = Draw::Kind::Copy;
  copy.surface = text->surface;
  copy.x = std::round(x);
  copy.y = std::round(y);
  copy.w = tw;
  copy.h = th;
  Record(copy, {});
  frames_[inFrame_ ? 1 - shown_ : shown_].texts.push_back({text->surface, x, y, text->w, text->h});
}

void WebRenderer::Issue(const Draw& d) const {
  switch (d.kind) {
    case Draw::Kind::Fill: stall_gfx_fill(d.x, d.y, d.w, d.h, d.color.r, d.color.g, d.color.b, d.color.a); break;
    case Draw::Kind::Copy: stall_gfx_copy(d.surface, d.x, d.y, d.color.a); break;
    case Draw::Kind::Turned: stall_gfx_turned(d.surface, d.x, d.y, d.degrees, d.flip ? 1 : 0, d.color.a); break;
    case Draw::Kind::Band:
      stall_gfx_band(d.surface, d.sx, d.sy, d.sw, d.sh, d.x, d.y, d.w, d.h, d.color.a);
      break;
  }
}

void WebRenderer::DrawArea(const Frame& frame, const IntRect& area) {
  // Each tile the area crosses gets its part: the browser then copies only those tiles.
  const int* xs = tileEdges_;
  const int* ys = tileEdges_ + tileColumns_ + 1;
  for (int row = 0; row < tileRows_; ++row) {
    if (ys[row + 1] <= area.y || ys[row] >= area.y + area.h) continue;
    for (int col = 0; col < tileColumns_; ++col) {
      IntRect part;
      const IntRect tile{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (Intersect(area, tile, part)) Redraw(frame, part, row * tileColumns_ + col);
    }
  }
}

void WebRenderer::Redraw(const Frame& frame, const IntRect& area, int tile) {
  // Whatever lies under the last opaque draw that covers the whole area would be painted over.
  bool clear = true;
  const std::size_t first = frame.record.FirstToDraw(area, &clear);
  stall_gfx_region(tile, area.x, area.y, area.w, area.h, clear ? 1 : 0);
  IntRect clipped = area;
  for (std::size_t i = first; i < frame.record.Size(); ++i) {
    if (!frame.record.Touches(i, area)) continue;
    IntRect clip;
    if (!Intersect(frame.record.Clip(i), area, clip)) continue;
    if (clip != clipped) {
      stall_gfx_region_clip(clip.x, clip.y, clip.w, clip.h);
      clipped = clip;
    }
    Issue(frame.draws[i]);
  }
  stall_gfx_region_end();
}

void WebRenderer::Present() {
  const Frame& shown = frames_[shown_];
  const Frame& next = frames_[1 - shown_];
  dirty_.Reset(screenW_, screenH_);
  if (drawEverything_ || wholeRedraw_) {
    dirty_.MarkAll();
  } else {
    dirty_.AddChanges(shown.record.Footprints(), next.record.Footprints());
  }
  drawEverything_ = false;
  double area = 0.0;
  for (const IntRect& r : dirty_.Rects()) {
    DrawArea(next, r);
    area += static_cast<double>(r.Area());
  }
  shown_ = 1 - shown_;
  ReportTexts(frames_[shown_]);
  stall_gfx_end(area, 1);
  lastFrameStill_ = area == 0.0 && !missing_ && !prefetchWanted_;
}

void WebRenderer::ReportTexts(const Frame& frame) {
  if (frame.texts == textsReported_) return;
  textsReported_ = frame.texts;
  stall_gfx_texts_clear();
  for (const TextSpot& t : frame.texts) stall_gfx_text_shown(t.surface, t.x, t.y, t.w, t.h);
}

void WebRenderer::TrimTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (CacheRules::TextExpired(it->second.lastFrame, frame_)) {
      stall_gfx_free(it->second.surface);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void WebRenderer::EndFrame() {
  inFrame_ = false;
  lastFrameStill_ = false;
  // Tools wait for the pictures made ahead before they measure a settled screen.
  if (prefetchWanted_ != reportedWarming_) {
    reportedWarming_ = prefetchWanted_;
    stall_gfx_warming(prefetchWanted_ ? 1 : 0);
  }
  if (CacheRules::TrimDue(frame_)) {
    sprites_.Trim();
    TrimTexts();
    measure_.Trim();
  }
  // The old picture stays until the new one is whole, or long enough that waiting looks broken;
  // and through the frame that built the new scene, so building it and drawing it whole are two
  // tasks of the page, not one long one.
  if (holding_ && (missing_ || heldFrames_ == 0) && heldFrames_ < kMaxHeldFrames) {
    ++heldFrames_;
    stall_gfx_end(0.0, 0);
    return;
  }
  if (holding_) {
    holding_ = false;
    heldFrames_ = 0;
    drawEverything_ = true;
  }
  Present();
}

bool WebRenderer::WantsPrefetch() {
  if (!prefetchWanted_ || holding_ || missing_ || sprites_.MadeThisFrame() > 0) return false;
  // A walk that leaves pictures undone (time spent, still loading) asks for another.
  prefetchWanted_ = false;
  stall_gfx_raster_budget(kPrefetchMs);
  return true;
}

void WebRenderer::PrefetchSprite(const SpriteDraw& draw) {
  if (prefetchWanted_ || draw.rect.w < 0.5f || draw.rect.h < 0.5f || draw.color.a <= 0.0f) return;
  WebSpriteCache::State state;
  if (draw.border > 0.0f) {
    state = sprites_.WarmNineSlice(draw.sprite, draw.borderScale, draw.color);
  } else {
    const IntRect px = ToPixels(draw.rect);
    state = sprites_.Warm(draw.sprite, px.w, px.h, draw.color);
  }
  if (state == WebSpriteCache::State::NotYet) prefetchWanted_ = true;
}

bool WebRenderer::PrepareSpriteDraw(const SpriteDraw& draw) {
  if (draw.border > 0.0f || draw.rect.w < 0.5f || draw.rect.h < 0.5f || draw.color.a <= 0.0f) return true;
  if (holding_ || missing_ || sprites_.MadeThisFrame() > 0) return false;
  // Any time at all lets one raster start; none may follow it this frame.
  stall_gfx_raster_budget(kNextSceneMs);
  const IntRect px = ToPixels(draw.rect);
  return sprites_.WarmForNextScene(draw.sprite, px.w, px.h, draw.color) != WebSpriteCache::State::NotYet;
}

void WebRenderer::PrepareSprite(std::string_view sprite) {
  sprites_.Prepare(sprite);
}

void WebRenderer::SceneChanged() {
  // The title's full-screen pictures are megabytes each; the game scene never shows them. Those
  // made ahead for the new scene stay.
  sprites_.DropRasters();
  for (auto& [key, text] : texts_) stall_gfx_free(text.surface);
  texts_.clear();
  holding_ = true;
  heldFrames_ = 0;
  drawEverything_ = true;
  prefetchWanted_ = true;
}

}  // namespace stall

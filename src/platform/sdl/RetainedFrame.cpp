/*
 * Records a frame's draws and repaints just the areas that differ from the frame before. Begin
 * empties the lists, SetClip and Add fill them, and End compares the footprints (bounds and a hash
 * of the draw) with the last frame's, redraws the changed rectangles in recorded order and
 * presents them. The primitive, clip and footprint lists share one index and must change together.
 * When the renderer is not SDL's software one, End repaints everything each frame.
 */
#include "platform/sdl/RetainedFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/render/Fnv.h"

namespace stall {

namespace {

// Every pixel a copy to dst may touch, rotated about centre (relative to dst), with a pixel to spare.
SDL_Rect CoveredPixels(const SDL_FRect& dst, double angleDegrees, SDL_FPoint centre) {
  // An unrotated dst with x 10.5 and width 20 spans 10.5 to 30.5, which gives left 9, right 32 and
  // width 23.
  float x0 = dst.x;
  float y0 = dst.y;
  float x1 = dst.x + dst.w;
  float y1 = dst.y + dst.h;
  if (angleDegrees != 0.0) {
    const double radians = angleDegrees * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const float px = dst.x + centre.x;
    const float py = dst.y + centre.y;
    // Corners are taken relative to the pivot, turned, and moved back; the box around all four is
    // the footprint.
    const float xs[2] = {dst.x - px, dst.x + dst.w - px};
    const float ys[2] = {dst.y - py, dst.y + dst.h - py};
    x0 = y0 = std::numeric_limits<float>::max();
    x1 = y1 = std::numeric_limits<float>::lowest();
    for (float x : xs) {
      for (float y : ys) {
        const float rx = px + x * c - y * s;
        const float ry = py + x * s + y * c;
        x0 = std::min(x0, rx);
        x1 = std::max(x1, rx);
        y0 = std::min(y0, ry);
        y1 = std::max(y1, ry);
      }
    }
  }
  const int left = static_cast<int>(std::floor(x0)) - 1;
  const int top = static_cast<int>(std::floor(y0)) - 1;
  const int right = static_cast<int>(std::ceil(x1)) + 1;
  const int bottom = static_cast<int>(std::ceil(y1)) + 1;
  return {left, top, right - left, bottom - top};
}

// The pixels a copy or fill to dst surely covers: only a rectangle on whole pixels is sure, since
// a renderer may round a fractional one either way.
SDL_Rect SurelyCovered(const SDL_FRect& dst) {
  const bool whole = std::floor(dst.x) == dst.x && std::floor(dst.y) == dst.y && std::floor(dst.w) == dst.w &&
                     std::floor(dst.h) == dst.h;
  // An empty rectangle intersects nothing, so Hides then answers false and the draws beneath are
  // kept.
  if (!whole) return {0, 0, 0, 0};
  return {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
}

IntRect ToIntRect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Rect ToSdlRect(const IntRect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

RetainedFrame::RetainedFrame(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  // Only the software renderer keeps last frame's pixels for sure; a GPU's back buffer may not.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  primitives_.reserve(1024);
  primitiveClips_.reserve(1024);
  footprints_.reserve(1024);
  lastFootprints_.reserve(1024);
}

void RetainedFrame::Begin(int screenWidth, int screenHeight) {
  // Pixels and footprints from another screen size cannot be reused.
  if (screenWidth != screenW_ || screenHeight != screenH_) drawEverything_ = true;
  screenW_ = screenWidth;
  screenH_ = screenHeight;
  clipped_ = false;
  primitives_.clear();
  primitiveClips_.clear();
  footprints_.clear();
}

void RetainedFrame::SetClip(const SDL_Rect& clip) {
  // An empty rectangle lifts the clip, and draws are then limited by the screen alone.
  clipped_ = clip.w > 0 && clip.h > 0;
  if (clipped_) clip_ = clip;
}

// The texture pointer is not part of the signature, so contentKey has to change whenever the
// pixels behind it do; otherwise the draw counts as unchanged. Draws wholly outside the clip are
// dropped here.
void RetainedFrame::Add(const Primitive& primitive, std::uint64_t contentKey) {
  const SDL_Rect screen{0, 0, screenW_, screenH_};
  const SDL_Rect clip = clipped_ ? clip_ : screen;
  const SDL_Rect covered = CoveredPixels(primitive.dst, primitive.angle, primitive.center);
  SDL_Rect bounds;
  if (!SDL_IntersectRect(&covered, &clip, &bounds)) return;
  Footprint footprint;
  footprint.bounds = ToIntRect(bounds);
  // src is ignored when the whole texture is used, so a fixed value keeps leftovers in it from
  // changing the signature.
  const SDL_Rect src = primitive.wholeSource ? SDL_Rect{-1, -1, -1, -1} : primitive.src;
  Fnv fnv;
  fnv.Add(contentKey);
  fnv.Bytes(&src, sizeof src);
  fnv.Bytes(&primitive.dst, sizeof primitive.dst);
  fnv.Add(primitive.angle);
  fnv.Add(primitive.center.x);
  fnv.Add(primitive.center.y);
  fnv.Add(static_cast<int>(primitive.flip));
  fnv.Bytes(&primitive.color, sizeof primitive.color);
  fnv.Add(static_cast<int>(primitive.blend));
  // The clip is hashed too, since it can change what is visible while the bounds, with their spare
  // pixel, stay equal.
  fnv.Bytes(&clip, sizeof clip);
  footprint.signature = fnv.Value();
  primitives_.push_back(primitive);
  primitiveClips_.push_back(clip);
  footprints_.push_back(footprint);
}

// Drops the recorded draws, so texture pointers held by them are not used again, and makes the
// next End repaint everything whatever the old footprints say.
void RetainedFrame::Forget() {
  primitives_.clear();
  primitiveClips_.clear();
  footprints_.clear();
  drawEverything_ = true;
}

void RetainedFrame::DrawPrimitive(const Primitive& primitive, const SDL_Rect& clip) {
  // Colour, alpha and blend mode are state of the renderer or texture that outlives a call, so
  // each draw sets its own before drawing.
  SDL_RenderSetClipRect(renderer_, &clip);
  const SDL_Color& c = primitive.color;
  if (!primitive.texture) {
    SDL_SetRenderDrawBlendMode(renderer_, primitive.blend);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &primitive.dst);
    return;
  }
  SDL_SetTextureColorMod(primitive.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(primitive.texture, c.a);
  SDL_SetTextureBlendMode(primitive.texture, primitive.blend);
  const SDL_Rect* src = primitive.wholeSource ? nullptr : &primitive.src;
  if (primitive.angle == 0.0 && primitive.flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, primitive.texture, src, &primitive.dst);
  } else {
    SDL_RenderCopyExF(renderer_, primitive.texture, src, &primitive.dst, primitive.angle, &primitive.center,
                      primitive.flip);
  }
}

// True when the draw surely replaces every pixel of area: no blending, no rotation, whole-pixel
// edges, and a clip that leaves all of area visible.
bool RetainedFrame::Hides(std::size_t index, const SDL_Rect& area) const {
  const Primitive& p = primitives_[index];
  if (p.blend != SDL_BLENDMODE_NONE || p.angle != 0.0) return false;
  const SDL_Rect covered = SurelyCovered(p.dst);
  SDL_Rect shown;
  if (!SDL_IntersectRect(&covered, &primitiveClips_[index], &shown)) return false;
  SDL_Rect overlap;
  return SDL_IntersectRect(&shown, &area, &overlap) && SDL_RectEquals(&overlap, &area);
}

void RetainedFrame::DrawRegion(const SDL_Rect& area) {
  // Whatever lies under the last opaque draw that covers the whole area would be painted over.
  std::size_t first = primitives_.size();
  while (first > 0 && !Hides(first - 1, area)) --first;
  // No draw hides the area, so last frame's pixels are cleared to opaque black before anything
  // blends over them.
  if (first == 0) {
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &area);
  } else {
    // The search stops one past the covering draw; step back so that it is painted too.
    --first;
  }
  for (std::size_t i = first; i < primitives_.size(); ++i) {
    const SDL_Rect bounds = ToSdlRect(footprints_[i].bounds);
    SDL_Rect clip;
    // The footprint is a cheap first test that skips draws away from the area; clip is then
    // overwritten below.
    if (!SDL_IntersectRect(&bounds, &area, &clip)) continue;
    // The primitive's own clip, not its footprint: a footprint has a pixel to spare for rounding.
    if (SDL_IntersectRect(&primitiveClips_[i], &area, &clip)) DrawPrimitive(primitives_[i], clip);
  }
}

// Widens the changed area for scaled copies until a pass alters nothing. If the fourth pass still
// widens something, the whole screen is marked instead, which bounds the work.
void RetainedFrame::HoldScaledCopiesWhole() {
  // A widened rectangle may take in part of another scaled copy, so go again; a few passes settle it.
  for (int pass = 0; pass < 4; ++pass) {
    bool widened = false;
    for (std::size_t i = 0; i < primitives_.size() && !dirty_.IsAll(); ++i) {
      if (primitives_[i].scaled) widened |= dirty_.WidenToHold(footprints_[i].bounds);
    }
    if (!widened || dirty_.IsAll()) return;
  }
  dirty_.MarkAll();
}

void RetainedFrame::Present() {
  // A null window, from another kind of renderer or one without a window, leads to the ordinary
  // full present.
  SDL_Window* window = software_ ? SDL_RenderGetWindow(renderer_) : nullptr;
  if (!window || dirty_.IsAll()) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // The software renderer draws into the window's surface; only the changed rectangles go out.
  SDL_RenderFlush(renderer_);
  rectScratch_.clear();
  for (const IntRect& r : dirty_.Rects()) rectScratch_.push_back(ToSdlRect(r));
  SDL_UpdateWindowSurfaceRects(window, rectScratch_.data(), static_cast<int>(rectScratch_.size()));
}

// Expects Begin, then the frame's Add calls, before it. The dirty area must be final before
// drawing starts, because DrawRegion clips to each rectangle and Present sends out the same ones.
void RetainedFrame::End() {
  dirty_.Reset(screenW_, screenH_);
  if (drawEverything_ || !software_) {
    dirty_.MarkAll();
  } else {
    dirty_.AddChanges(lastFootprints_, footprints_);
    HoldScaledCopiesWhole();
  }
  drawEverything_ = false;
  lastDrawnArea_ = 0;
  for (const IntRect& area : dirty_.Rects()) {
    DrawRegion(ToSdlRect(area));
    // Widened before multiplying, so the area is computed in 64 bits.
    lastDrawnArea_ += static_cast<std::int64_t>(area.w) * area.h;
  }
  // With no change, nothing is drawn or presented and the window keeps its picture.
  if (!dirty_.Empty()) Present();
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Swapping keeps both buffers' capacity. footprints_ now holds older entries, which Begin must
  // clear before the next Add.
  std::swap(lastFootprints_, footprints_);
}

}  // namespace stall

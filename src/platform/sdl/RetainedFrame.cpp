/*
 * Records a frame's draws with a hash for each, compares them with the previous frame's record and
 * redraws the rectangles that differ. The order of calls is fixed: Begin empties the record,
 * SetClip and Add fill it, and End compares, draws, presents and swaps the record into last_. The
 * record and primitives_ must stay in step, because DrawRegion uses one index for both. On other
 * than software renderers the same path runs with the whole screen marked dirty.
 */
#include "platform/sdl/RetainedFrame.h"

#include <utility>

#include "engine/render/Coverage.h"
#include "engine/render/Fnv.h"

namespace stall {

namespace {

IntRect ToIntRect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Rect ToSdlRect(const IntRect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

RetainedFrame::RetainedFrame(SDL_Renderer* renderer) : renderer_(renderer) {
  // If SDL cannot describe the renderer, software_ stays false and every frame is drawn whole.
  SDL_RendererInfo info{};
  // Only the software renderer keeps last frame's pixels for sure; a GPU's back buffer may not.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  primitives_.reserve(1024);
}

void RetainedFrame::Begin(int screenWidth, int screenHeight) {
  if (screenWidth != screenW_ || screenHeight != screenH_) drawEverything_ = true;
  screenW_ = screenWidth;
  screenH_ = screenHeight;
  clipped_ = false;
  primitives_.clear();
  record_.Clear();
}

void RetainedFrame::SetClip(const SDL_Rect& clip) {
  clipped_ = clip.w > 0 && clip.h > 0;
  if (clipped_) clip_ = clip;
}

void RetainedFrame::Add(const Primitive& primitive, std::uint64_t contentKey) {
  const IntRect clip = clipped_ ? ToIntRect(clip_) : IntRect{0, 0, screenW_, screenH_};
  const SDL_FRect& dst = primitive.dst;
  const IntRect covered =
      CoveredPixels(dst.x, dst.y, dst.w, dst.h, primitive.angle, primitive.center.x, primitive.center.y);
  // Only an unblended, unrotated draw can hide what lies beneath it; any other is recorded with an
  // empty opaque rectangle.
  const bool hides = primitive.blend == SDL_BLENDMODE_NONE && primitive.angle == 0.0;
  const IntRect opaque = hides ? SurelyCovered(dst.x, dst.y, dst.w, dst.h) : IntRect{};
  // src has no meaning when the whole texture is used, so a fixed rectangle is hashed and a
  // leftover src cannot make two equal draws look different.
  const SDL_Rect src = primitive.wholeSource ? SDL_Rect{-1, -1, -1, -1} : primitive.src;
  // The hash is how a change is noticed: a new field that affects the pixels has to be added here,
  // or a change in it alone would leave the old picture on screen.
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
  // A draw the record turns down is dropped here too, or the indexes of the two lists would drift
  // apart.
  if (record_.Add(covered, fnv.Value(), clip, opaque)) primitives_.push_back(primitive);
}

void RetainedFrame::Forget() {
  primitives_.clear();
  record_.Clear();
  // last_ still describes the old scene, but this flag makes End skip the comparison with it.
  drawEverything_ = true;
}

void RetainedFrame::DrawPrimitive(const Primitive& primitive, const SDL_Rect& clip) {
  SDL_RenderSetClipRect(renderer_, &clip);
  const SDL_Color& c = primitive.color;
  if (!primitive.texture) {
    SDL_SetRenderDrawBlendMode(renderer_, primitive.blend);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &primitive.dst);
    return;
  }
  // Colour, alpha and blend mode belong to the texture, which several primitives may share with
  // different values, so they are set again before each copy.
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

void RetainedFrame::DrawRegion(const SDL_Rect& area) {
  // Whatever lies under the last opaque draw that covers the whole area would be painted over.
  bool clear = true;
  const IntRect region = ToIntRect(area);
  const std::size_t first = record_.FirstToDraw(region, &clear);
  // The last frame's pixels still lie here; without a black ground, blended draws would pile up on
  // them.
  if (clear) {
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &area);
  }
  // Recorded order is kept, since later draws lie over earlier ones.
  for (std::size_t i = first; i < primitives_.size(); ++i) {
    if (!record_.Touches(i, region)) continue;
    // The primitive's own clip, not its footprint: a footprint has a pixel to spare for rounding.
    IntRect clip;
    if (Intersect(record_.Clip(i), region, clip)) DrawPrimitive(primitives_[i], ToSdlRect(clip));
  }
}

void RetainedFrame::HoldScaledCopiesWhole() {
  // A widened rectangle may take in part of another scaled copy, so go again; a few passes settle it.
  for (int pass = 0; pass < 4; ++pass) {
    bool widened = false;
    for (std::size_t i = 0; i < primitives_.size() && !dirty_.IsAll(); ++i) {
      if (primitives_[i].scaled) widened |= dirty_.WidenToHold(record_.Footprints()[i].bounds);
    }
    if (!widened || dirty_.IsAll()) return;
  }
  // Reached when the fourth pass still widened something; the whole screen cuts no copy.
  dirty_.MarkAll();
}

void RetainedFrame::Present() {
  // A software renderer may draw to a plain surface without a window; it then takes the ordinary
  // present.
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

void RetainedFrame::End() {
  dirty_.Reset(screenW_, screenH_);
  if (drawEverything_ || !software_) {
    dirty_.MarkAll();
  } else {
    dirty_.AddChanges(last_.Footprints(), record_.Footprints());
    HoldScaledCopiesWhole();
  }
  drawEverything_ = false;
  lastDrawnArea_ = 0;
  for (const IntRect& area : dirty_.Rects()) {
    DrawRegion(ToSdlRect(area));
    lastDrawnArea_ += static_cast<std::int64_t>(area.w) * area.h;
  }
  // With nothing dirty the window already shows this frame, so nothing is sent.
  if (!dirty_.Empty()) Present();
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Swapped, not copied, so both records can reuse their storage; record_ holds the older frame
  // until Begin clears it.
  std::swap(last_, record_);
}

}  // namespace stall

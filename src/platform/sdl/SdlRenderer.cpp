/*
 * Turns the engine's draw calls into textures and records copies of them in a RetainedFrame, which
 * puts them on screen at EndFrame. Pictures are rasterised from SVG and texts laid out once, then
 * kept in sprites_ and texts_ under keys built from path and size or from the text and its style.
 * Each use stamps the entry with frame_, by which TrimCaches finds what has gone unused. A
 * recorded primitive holds a bare texture pointer, so no texture may be destroyed between its
 * recording and recorded_.End unless Forget drops the primitives as well.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"
#include "engine/render/CacheRules.h"
#include "engine/render/Fnv.h"
#include "engine/render/NineSliceBands.h"
#include "engine/text/LineBreaker.h"

namespace stall {

namespace {

// The added half rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps the
// cast from wrapping for values outside 0..1.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The size is rounded up without regard to the position, so a sprite 20.2 wide asks for 21 pixels
// at x 10.1 and at x 10.6 alike and keeps its raster while it moves.
SDL_Rect ToPixels(Rect r) {
  return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), static_cast<int>(std::ceil(r.w)),
          static_cast<int>(std::ceil(r.h))};
}

// True when every pixel of a 32-bit surface with alpha is fully opaque.
bool IsOpaque(SDL_Surface* surface) {
  // Pixels that cannot be judged count as not opaque: that costs only the blending, while a wrong
  // true would draw see-through pixels unblended.
  const Uint32 mask = surface->format->Amask;
  if (mask == 0 || surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    // pitch counts bytes and may be more than w * 4, so the row is found on a byte pointer before
    // the cast.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w && opaque; ++x) opaque = (row[x] & mask) == mask;
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

// Names the pixels by path and raster size, not by texture, so a picture that was trimmed and
// rasterised again hashes as before and causes no redraw.
std::uint64_t SpriteContentKey(std::string_view path, int w, int h) {
  Fnv fnv;
  fnv.Add(path);
  fnv.Add(w);
  fnv.Add(h);
  return fnv.Value();
}

SDL_Color ToColor(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The smallest rectangle holding every pixel that is not fully transparent (empty when none is).
SDL_Rect VisibleBounds(SDL_Surface* surface) {
  const Uint32 mask = surface->format->Amask;
  // When the alpha cannot be read the whole surface counts as visible, so nothing is cropped away
  // by mistake.
  if (mask == 0 || surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) {
    return {0, 0, surface->w, surface->h};
  }
  int x0 = surface->w;
  int y0 = surface->h;
  int x1 = -1;
  int y1 = -1;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & mask) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  SDL_UnlockSurface(surface);
  // x1 still has its starting value when no visible pixel was met.
  if (x1 < 0) return {0, 0, 0, 0};
  // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A copy of part of a surface (the caller frees both).
SDL_Surface* CopyPart(SDL_Surface* surface, const SDL_Rect& part) {
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, surface->format->format);
  if (!copy) return nullptr;
  // With blending off the blit carries the alpha values over as they are instead of mixing them
  // into the empty copy.
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  SDL_Rect source = part;
  SDL_BlitSurface(surface, &source, copy, nullptr);
  return copy;
}

// The arrays hold edges, not sizes: band col runs from edge col to edge col + 1, so three bands
// read four edges.
SDL_Rect BandSource(const NineSliceBands& b, int row, int col) {
  return {static_cast<int>(b.sx[col]), static_cast<int>(b.sy[row]), static_cast<int>(b.sx[col + 1] - b.sx[col]),
          static_cast<int>(b.sy[row + 1] - b.sy[row])};
}

// Band edges land on whole pixels, so neighbouring bands meet with neither a gap nor an overlap.
SDL_FRect BandTarget(const NineSliceBands& b, int row, int col) {
  // Edges are rounded, not widths: edges 10.4, 20.5 and 30.6 give one band from 10 to 21 and the
  // next from 21 to 31.
  const float left = std::round(b.dx[col]);
  const float top = std::round(b.dy[row]);
  return {left, top, std::round(b.dx[col + 1]) - left, std::round(b.dy[row + 1]) - top};
}

}  // namespace

// Tries the names in order of preference and keeps the first match that covers Korean. Fontconfig
// answers a family that is not installed with its nearest substitute, so a match alone proves
// nothing and its language set is checked.
std::string SdlRenderer::FindKoreanFont() {
  FcInit();
  std::string found;
  for (const char* family : {"NanumSquareRound:style=Bold", "NanumSquareRound", "NanumGothic", ":lang=ko"}) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
      FcChar8* file = nullptr;
      FcBool hasKorean = FcFalse;
      FcLangSet* langs = nullptr;
      if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch) {
        hasKorean = FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ko")) == FcLangEqual;
      }
      // The file name belongs to match, so it is copied into found before that pattern is
      // destroyed.
      if (hasKorean && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        found = reinterpret_cast<char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (!found.empty()) break;
  }
  if (found.empty()) {
    throw std::runtime_error("no Korean font found; install one, e.g. `apt-get install fonts-nanum`");
  }
  return found;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Resources& resources, std::string fontFile)
    : renderer_(renderer), resources_(resources), fonts_(std::move(fontFile)), recorded_(renderer) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  // Opening one size now makes a bad font file stop the start-up, where later it would only leave
  // texts out.
  if (!fonts_.Font(32)) throw std::runtime_error("cannot open font " + fonts_.File() + ": " + TTF_GetError());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The SDL renderer must still exist here, because destroying it frees its textures too.
SdlRenderer::~SdlRenderer() {
  for (auto& [key, t] : sprites_) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
}

void SdlRenderer::BeginFrame(Vec2) {
  // Raised before any draw, so entries used in this frame carry a newer stamp than those last used
  // in the one before.
  ++frame_;
  int w = 0;
  int h = 0;
  // Asked anew each frame, so a resized window reaches Begin, which then has everything drawn.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  recorded_.Begin(w, h);
}

void SdlRenderer::SetClip(Rect clip) {
  recorded_.SetClip(clip.w > 0.0f && clip.h > 0.0f ? ToPixels(clip) : SDL_Rect{0, 0, 0, 0});
}

void SdlRenderer::FillRect(Rect rect, Color color) {
  RetainedFrame::Primitive fill;
  fill.dst = {rect.x, rect.y, rect.w, rect.h};
  fill.color = ToColor(color);
  // An opaque fill looks the same unblended, and the software renderer fills it many times faster.
  fill.blend = fill.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  recorded_.Add(fill, 0);
}

// Leaves the key, such as box@64x32, in keyScratch_ as well as returning it. Callers append their
// own suffix there and look up with the result, so another call in between would overwrite their
// key.
const std::string& SdlRenderer::SpriteKey(std::string_view path, int w, int h) {
  keyScratch_.assign(path);
  keyScratch_ += '@';
  keyScratch_ += std::to_string(w);
  keyScratch_ += 'x';
  keyScratch_ += std::to_string(h);
  return keyScratch_;
}

SdlRenderer::CachedTexture* SdlRenderer::SpriteTexture(std::string_view path, int w, int h, bool crop) {
  SpriteKey(path, w, h);
  // A cropped and a whole raster of one size are different textures, so the suffix keeps their
  // entries apart.
  if (crop) keyScratch_ += 'c';
  if (auto it = sprites_.find(keyScratch_); it != sprites_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  const std::string file = resources_.Resolve(std::string("sprites/") + std::string(path), ".svg").string();
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    // The failure is not cached, so each call tries the file again; only the warning is held to
    // one for each path.
    if (!missingSprites_[std::string(path)]) {
      missingSprites_[std::string(path)] = true;
      Log::Warning("sprite " + std::string(path) + " could not be drawn (" + file + "): " + IMG_GetError());
    }
    return nullptr;
  }
  CachedTexture cached;
  // The rasteriser keeps the picture's aspect, so the raster may be a pixel off the size asked for.
  cached.w = surface->w;
  cached.h = surface->h;
  cached.lastFrame = frame_;
  cached.visible = crop ? VisibleBounds(surface) : SDL_Rect{0, 0, surface->w, surface->h};
  // Full-screen layers are mostly transparent: keeping only their visible part saves memory, and
  // every frame the copies of their empty margins.
  const bool cropped = cached.visible.w * cached.visible.h < cached.w * cached.h;
  // A picture with no visible pixel has a width of 0 here. It gets no texture, but its entry is
  // still stored, so later draws find it and skip the drawing without rasterising again.
  if (cropped && cached.visible.w > 0) {
    SDL_Surface* part = CopyPart(surface, cached.visible);
    SDL_FreeSurface(surface);
    surface = part;
  }
  if (surface && cached.visible.w > 0) {
    // Judged after cropping, so a solid picture with clear margins counts as opaque and can be
    // copied unblended.
    cached.opaque = IsOpaque(surface);
    cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!cached.texture) {
      SDL_FreeSurface(surface);
      return nullptr;
    }
  }
  if (surface) SDL_FreeSurface(surface);
  auto [it, inserted] = sprites_.insert_or_assign(keyScratch_, cached);
  return &it->second;
}

// Keeps a picture whose size changes from frame to frame from being rasterised at every size. Note
// tells whether this size gets a raster of its own; otherwise width and height each go through
// RasterSize::Step and nearby sizes can share one.
SdlRenderer::CachedTexture* SdlRenderer::SpriteRaster(std::string_view path, const SDL_Rect& px) {
  auto it = drawnSizes_.find(path);
  if (it == drawnSizes_.end()) it = drawnSizes_.emplace(std::string(path), RasterSize{}).first;
  const bool exact = it->second.Note(px.w, px.h, frame_);
  // A raster of exactly this size, when there is one, serves at once.
  SpriteKey(path, px.w, px.h);
  // Must be the same key that SpriteTexture builds with crop set, or this lookup would never hit.
  keyScratch_ += 'c';
  if (auto cached = sprites_.find(keyScratch_); cached != sprites_.end()) {
    cached->second.lastFrame = frame_;
    return &cached->second;
  }
  if (exact) return SpriteTexture(path, px.w, px.h, true);
  return SpriteTexture(path, RasterSize::Step(px.w), RasterSize::Step(px.h), true);
}

// Blending can be left out only when both the raster and the tint are opaque; an opaque raster at
// alpha 128 still has to blend. An unblended, unrotated copy also lets RetainedFrame leave out
// what it hides.
SDL_BlendMode SdlRenderer::BlendFor(const CachedTexture& raster, Uint8 alpha) {
  return raster.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

SDL_Point SdlRenderer::NaturalSize(std::string_view path) {
  const std::string key(path);
  if (auto it = naturalSizes_.find(key); it != naturalSizes_.end()) return it->second;
  SDL_Point size{0, 0};
  const std::string file = resources_.Resolve("sprites/" + key, ".svg").string();
  if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
    if (SDL_Surface* surface = IMG_LoadSVG_RW(rw)) {
      size = {surface->w, surface->h};
      SDL_FreeSurface(surface);
    }
    SDL_RWclose(rw);
  }
  // A failed load is stored as 0 x 0, so the file is not opened again; DrawNineSlice draws nothing
  // for that size.
  naturalSizes_[key] = size;
  return size;
}

// Puts the nine bands together in one texture. Returns null while panelsSeen_ does not call the
// panel steady, or when no target texture can be made; DrawNineSlice then records the bands one by
// one.
SdlRenderer::CachedTexture* SdlRenderer::PanelTexture(std::string_view path, const CachedTexture& raster, float border,
                                                      int w, int h) {
  SpriteKey(path, raster.w, raster.h);
  keyScratch_ += '#';
  keyScratch_ += std::to_string(w);
  keyScratch_ += 'x';
  keyScratch_ += std::to_string(h);
  keyScratch_ += 'b';
  // The border enters the key in hundredths, 12.5 as 1250, so panels of one size with different
  // borders stay apart.
  keyScratch_ += std::to_string(static_cast<int>(std::lround(border * 100.0f)));
  if (auto it = sprites_.find(keyScratch_); it != sprites_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  Fnv panelKey;
  panelKey.Add(std::string_view(keyScratch_));
  if (!panelsSeen_.Steady(panelKey.Value(), frame_)) return nullptr;
  SDL_Texture* panel = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!panel) return nullptr;
  // Panels are drawn while the frame is only being recorded. The earlier target is put back
  // afterwards, or End would draw the frame into this panel.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, panel);
  // A new target texture has undefined contents, so it is cleared to transparent before the bands
  // go in.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // An earlier frame may have left its tint on the raster. Resetting it keeps the panel in the
  // picture's own colours, and the tint is applied once, when the panel is copied.
  SDL_SetTextureColorMod(raster.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(raster.texture, 255);
  SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_NONE);
  const NineSliceBands bands = BandsFor(static_cast<float>(raster.w), static_cast<float>(raster.h), border,
                                        {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect src = BandSource(bands, row, col);
      const SDL_FRect dst = BandTarget(bands, row, col);
      if (src.w > 0 && src.h > 0 && dst.w > 0.0f && dst.h > 0.0f)
        SDL_RenderCopyF(renderer_, raster.texture, &src, &dst);
    }
  }
  SDL_SetRenderTarget(renderer_, previous);
  CachedTexture cached{panel, w, h, frame_, raster.opaque, {0, 0, w, h}};
  auto [it, inserted] = sprites_.insert_or_assign(keyScratch_, cached);
  return &it->second;
}

void SdlRenderer::DrawNineSlice(const SpriteDraw& draw) {
  const SDL_Point natural = NaturalSize(draw.sprite);
  if (natural.x <= 0 || natural.y <= 0) return;
  // Rasterise at the corners' scale, then stretch only the middle bands.
  const float k = std::max(draw.borderScale, 0.05f);
  // A 100 x 60 picture with a borderScale of 0.5 is rasterised at 50 x 30, and a border of 20
  // becomes 10 in that raster. The lower bound of 1 keeps a tiny scale from asking for an empty
  // raster.
  const int tw = std::max(1, static_cast<int>(std::lround(natural.x * k)));
  const int th = std::max(1, static_cast<int>(std::lround(natural.y * k)));
  // Not cropped: the bands are cut from the whole picture.
  CachedTexture* raster = SpriteTexture(draw.sprite, tw, th, false);
  if (!raster || !raster->texture) return;
  const std::uint64_t content = SpriteContentKey(draw.sprite, tw, th);
  const SDL_Color color = ToColor(draw.color);
  // A panel that keeps its size is put together once and then copied 1:1 in one piece.
  const int x = static_cast<int>(std::lround(draw.rect.x));
  const int y = static_cast<int>(std::lround(draw.rect.y));
  // Taken from the two rounded edges, not from the width: x 10.4 and width 20.3 give 31 - 10 = 21.
  // Panels that share an edge therefore meet.
  const int w = static_cast<int>(std::lround(draw.rect.x + draw.rect.w)) - x;
  const int h = static_cast<int>(std::lround(draw.rect.y + draw.rect.h)) - y;
  if (w <= 0 || h <= 0) return;
  if (CachedTexture* panel = PanelTexture(draw.sprite, *raster, draw.border * k, w, h)) {
    RetainedFrame::Primitive copy;
    copy.texture = panel->texture;
    copy.color = color;
    copy.blend = BlendFor(*panel, color.a);
    copy.dst = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    // One raster can give many panels, so the panel's size and border join the picture's key.
    Fnv fnv;
    fnv.Add(content);
    fnv.Add(w);
    fnv.Add(h);
    fnv.Add(draw.border * k);
    recorded_.Add(copy, fnv.Value());
    return;
  }
  RetainedFrame::Primitive band;
  band.texture = raster->texture;
  band.wholeSource = false;
  band.color = color;
  band.blend = BlendFor(*raster, color.a);
  const NineSliceBands bands = BandsFor(static_cast<float>(raster->w), static_cast<float>(raster->h), draw.border * k,
                                        {draw.rect.x, draw.rect.y, draw.rect.w, draw.rect.h});
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      band.src = BandSource(bands, row, col);
      band.dst = BandTarget(bands, row, col);
      // Bands that land 1:1 stay unmarked; a stretched one is marked so that RetainedFrame redraws
      // it whole and not cut by a dirty rectangle.
      band.scaled = static_cast<float>(band.src.w) != band.dst.w || static_cast<float>(band.src.h) != band.dst.h;
      if (band.src.w > 0 && band.src.h > 0 && band.dst.w > 0.0f && band.dst.h > 0.0f) recorded_.Add(band, content);
    }
  }
}

void SdlRenderer::DrawSprite(const SpriteDraw& draw) {
  // A sprite under half a pixel wide or high, or fully transparent, is dropped before any raster
  // is made for it.
  if (draw.rect.w < 0.5f || draw.rect.h < 0.5f || draw.color.a <= 0.0f) return;
  if (draw.border > 0.0f) {
    DrawNineSlice(draw);
    return;
  }
  const SDL_Rect px = ToPixels(draw.rect);
  CachedTexture* raster = SpriteRaster(draw.sprite, px);
  if (!raster) {
    FillRect(draw.rect, {1.0f, 0.0f, 1.0f, 0.35f});  // a visible hole, never a crash
    return;
  }
  if (!raster->texture) return;  // a picture with nothing visible at this size
  // A raster lands on whole pixels at its own size so the copy stays 1:1 (a scaled copy costs several
  // times as much in software): the rasteriser keeps the picture's aspect and a tween's raster is a
  // size step, so it may be a few pixels off the rectangle asked for. It is centred on that rectangle,
  // so a picture that fills the screen with half a pixel to spare on each side still covers every pixel.
  const float x = std::round(draw.rect.x + (draw.rect.w - static_cast<float>(raster->w)) * 0.5f);
  const float y = std::round(draw.rect.y + (draw.rect.h - static_cast<float>(raster->h)) * 0.5f);
  const SDL_Rect& visible = raster->visible;
  // Mirroring moves the visible part to the other side: in a raster 100 wide, a part at 10 that is
  // 30 wide starts at 60.
  const int left = draw.flipX ? raster->w - visible.x - visible.w : visible.x;
  RetainedFrame::Primitive copy;
  copy.texture = raster->texture;
  copy.color = ToColor(draw.color);
  copy.blend = BlendFor(*raster, copy.color.a);
  copy.dst = {x + static_cast<float>(left), y + static_cast<float>(visible.y), static_cast<float>(visible.w),
              static_cast<float>(visible.h)};
  // The pivot is the middle of the whole raster, measured from the corner of the cropped copy, so
  // cropping does not shift it: with 10 columns cut from the left of 100 it lies at 40.
  copy.center = {x + raster->w * 0.5f - copy.dst.x, y + raster->h * 0.5f - copy.dst.y};
  // SDL turns clockwise for positive angles, so the sign is reversed.
  copy.angle = -draw.rotationDegrees;
  copy.flip = draw.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  copy.scaled = copy.angle != 0.0;
  recorded_.Add(copy, SpriteContentKey(draw.sprite, raster->w, raster->h));
}

// The result is both the key in texts_ and the content key of the recorded copy. Position and
// height are left out, so a text that moves keeps its texture.
std::uint64_t SdlRenderer::TextKey(const TextDraw& draw, int width) {
  Fnv fnv;
  fnv.Add(static_cast<int>(draw.fontSize));
  fnv.Add(width);
  fnv.Add(static_cast<int>(draw.align));
  fnv.Add(draw.wrap ? 1 : 0);
  for (const TextRun& run : *draw.runs) {
    fnv.Add(std::string_view(run.text));
    const SDL_Color color = ToColor(run.color);
    fnv.Bytes(&color, sizeof color);
    fnv.Add(static_cast<int>(run.sizeScale * 100));
    fnv.Add(static_cast<int>(run.sizeAbsolute));
    fnv.Add(run.lineBreakAfter ? 1 : 0);
  }
  return fnv.Value();
}

SdlRenderer::CachedTexture* SdlRenderer::TextTexture(const TextDraw& draw, int width, std::uint64_t key) {
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  // Break measures through fonts_, so the size must be set first; otherwise the lines would be
  // broken by the widths of the label measured before.
  fonts_.MeasureAt(draw.fontSize);
  LineBreaker::Break(*draw.runs, static_cast<float>(width), draw.wrap, fonts_, layout_);
  RenderPieces(draw);
  // Lines are as wide and tall as the pieces SDL_ttf drew; an empty one as its run's line skip.
  lineSizes_.clear();
  // Starts at 1 so that a text without any drawn piece still gets a canvas of a valid size.
  int totalW = 1;
  int totalH = 0;
  for (const TextLine& line : layout_.lines) {
    SDL_Point size{0, 0};
    for (std::uint32_t i = line.firstPiece; i < line.endPiece; ++i) {
      // Pieces stand side by side: their widths add up, and the tallest sets the height of the
      // line.
      if (const SDL_Surface* s = pieceSurfaces_[i]) size = {size.x + s->w, std::max(size.y, s->h)};
    }
    if (line.firstPiece == line.endPiece && line.emptyRun >= 0) {
      if (TTF_Font* font = fonts_.RunFont((*draw.runs)[line.emptyRun], draw.fontSize)) size.y = TTF_FontLineSkip(font);
    }
    lineSizes_.push_back(size);
    totalW = std::max(totalW, size.x);
    totalH += size.y;
  }
  totalH = std::max(totalH, 1);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, totalW, totalH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
  int y = 0;
  for (std::size_t l = 0; l < layout_.lines.size(); ++l) {
    const TextLine& line = layout_.lines[l];
    const SDL_Point size = lineSizes_[l];
    int x = 0;
    // Lines are aligned here against the widest line only; DrawText places the finished block in
    // the label's rectangle.
    if (draw.align == TextAlign::Center) x = (totalW - size.x) / 2;
    if (draw.align == TextAlign::Right) x = totalW - size.x;
    for (std::uint32_t i = line.firstPiece; i < line.endPiece; ++i) {
      SDL_Surface* piece = pieceSurfaces_[i];
      if (!piece) continue;
      SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
      // Pieces rest on the bottom of their line: one 20 high in a line of 30 starts 10 lower.
      SDL_Rect dst{x, y + (size.y - piece->h), piece->w, piece->h};
      SDL_BlitSurface(piece, nullptr, canvas, &dst);
      x += piece->w;
      // The list keeps this pointer after the free; nothing reads it again before RenderPieces
      // clears the list.
      SDL_FreeSurface(piece);
    }
    y += size.y;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, canvas);
  SDL_FreeSurface(canvas);
  auto [it, inserted] =
      texts_.emplace(key, CachedTexture{texture, totalW, totalH, frame_, false, {0, 0, totalW, totalH}});
  return &it->second;
}

void SdlRenderer::RenderPieces(const TextDraw& draw) {
  pieceSurfaces_.clear();
  for (const TextPiece& piece : layout_.pieces) {
    const TextRun& run = (*draw.runs)[piece.run];
    TTF_Font* font = fonts_.RunFont(run, draw.fontSize);
    SDL_Surface* surface = nullptr;
    if (font && piece.end > piece.begin) {
      pieceText_.assign(run.text, piece.begin, piece.end - piece.begin);
      surface = TTF_RenderUTF8_Blended(font, pieceText_.c_str(), ToColor(run.color));
    }
    // A piece without a surface is stored as null, because TextTexture finds surfaces by the
    // piece's index in layout_.
    pieceSurfaces_.push_back(surface);
  }
}

void SdlRenderer::DrawText(const TextDraw& draw) {
  if (!draw.runs || draw.runs->empty()) return;
  const int width = static_cast<int>(draw.rect.w);
  const std::uint64_t key = TextKey(draw, width);
  CachedTexture* text = TextTexture(draw, width, key);
  if (!text || !text->texture) return;
  float x = draw.rect.x;
  // The texture is as wide as its longest line, not as the label, so the block itself has to be
  // shifted by the space left over.
  if (draw.align == TextAlign::Center) x += (draw.rect.w - text->w) * 0.5f;
  if (draw.align == TextAlign::Right) x += draw.rect.w - text->w;
  float y = draw.rect.y;
  if (draw.valign == TextVAlign::Middle) y += (draw.rect.h - text->h) * 0.5f;
  if (draw.valign == TextVAlign::Bottom) y += draw.rect.h - text->h;
  RetainedFrame::Primitive copy;
  copy.texture = text->texture;
  // Whole pixels and the texture's own size keep the copy 1:1 and the letters sharp.
  copy.dst = {std::round(x), std::round(y), static_cast<float>(text->w), static_cast<float>(text->h)};
  recorded_.Add(copy, key);
}

void SdlRenderer::TrimCaches() {
  auto trim = [this](auto& cache, bool texts) {
    for (auto it = cache.begin(); it != cache.end();) {
      const CachedTexture& t = it->second;
      // Texts expire by their last use alone; for pictures the number of pixels kept counts as
      // well.
      const bool expired = texts ? CacheRules::TextExpired(t.lastFrame, frame_)
                                 : CacheRules::PictureExpired(std::int64_t{t.visible.w} * t.visible.h, t.lastFrame, frame_);
      if (expired) {
        SDL_DestroyTexture(t.texture);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  trim(sprites_, false);
  trim(texts_, true);
  panelsSeen_.Trim(frame_);
}

void SdlRenderer::SceneChanged() {
  // The title's full-screen pictures are several megabytes each; the game scene never shows them.
  auto drop = [](auto& cache) {
    for (auto& [key, cached] : cache) SDL_DestroyTexture(cached.texture);
    cache.clear();
  };
  drop(sprites_);
  drop(texts_);
  panelsSeen_.Clear();
  // The recorded primitives still point at the textures just destroyed, so they must go before
  // anything draws them. The natural and drawn sizes stay, as they hold no textures.
  recorded_.Forget();
}

void SdlRenderer::EndFrame() {
  recorded_.End();
  // Trimming waits until End has drawn the frame, which needs the recorded textures up to then.
  if (CacheRules::TrimDue(frame_)) TrimCaches();
}

}  // namespace stall

#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"

namespace stall {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Rect ToPixels(Rect r) {
  return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), static_cast<int>(std::ceil(r.w)),
          static_cast<int>(std::ceil(r.h))};
}

// Sizes are rounded up to steps so a growing tween does not rasterise every frame.
int SizeStep(float pixels) {
  const int p = std::max(1, static_cast<int>(std::ceil(pixels)));
  const int step = p < 64 ? 4 : (p < 256 ? 16 : 64);
  return ((p + step - 1) / step) * step;
}

// True when every pixel of a 32-bit surface with alpha is fully opaque.
bool IsOpaque(SDL_Surface* surface) {
  const Uint32 mask = surface->format->Amask;
  if (mask == 0 || surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w && opaque; ++x) opaque = (row[x] & mask) == mask;
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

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
      if (hasKorean && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found = reinterpret_cast<char*>(file);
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
    : renderer_(renderer), resources_(resources), fontFile_(std::move(fontFile)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  if (!Font(32)) throw std::runtime_error("cannot open font " + fontFile_ + ": " + TTF_GetError());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, t] : sprites_) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

void SdlRenderer::BeginFrame(Vec2) {
  ++frame_;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::SetClip(Rect clip) {
  if (clip.w <= 0.0f || clip.h <= 0.0f) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r = ToPixels(clip);
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::FillRect(Rect rect, Color color) {
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  // An opaque fill looks the same unblended, and the software renderer fills it many times faster.
  const bool opaque = Channel(color.a) == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &r);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

const std::string& SdlRenderer::SpriteKey(std::string_view path, int w, int h) {
  keyScratch_.assign(path);
  keyScratch_ += '@';
  keyScratch_ += std::to_string(w);
  keyScratch_ += 'x';
  keyScratch_ += std::to_string(h);
  return keyScratch_;
}

SdlRenderer::CachedTexture* SdlRenderer::SpriteTexture(std::string_view path, int w, int h) {
  SpriteKey(path, w, h);
  if (auto it = sprites_.find(keyScratch_); it != sprites_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  const std::string file = resources_.Resolve(std::string("sprites/") + std::string(path), ".svg").string();
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    if (!missingSprites_[std::string(path)]) {
      missingSprites_[std::string(path)] = true;
      Log::Warning("sprite " + std::string(path) + " could not be drawn (" + file + "): " + IMG_GetError());
    }
    return nullptr;
  }
  const bool opaque = IsOpaque(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  auto [it, inserted] = sprites_.insert_or_assign(keyScratch_, CachedTexture{texture, w, h, frame_, opaque});
  return &it->second;
}

SdlRenderer::CachedTexture* SdlRenderer::SpriteRaster(std::string_view path, const SDL_Rect& px, bool& exact) {
  auto it = drawnSizes_.find(path);
  const bool firstSight = it == drawnSizes_.end();
  if (firstSight) it = drawnSizes_.emplace(std::string(path), DrawnSize{px.w, px.h, frame_, frame_}).first;
  DrawnSize& size = it->second;
  if (size.w != px.w || size.h != px.h || size.lastFrame + 1 < frame_) size = {px.w, px.h, frame_, frame_};
  size.lastFrame = frame_;
  // A tween passes through many sizes: stepped rasters keep it from rasterising every frame.
  exact = firstSight || frame_ - size.since >= kHoldFrames || sprites_.count(SpriteKey(path, px.w, px.h)) > 0;
  if (exact) return SpriteTexture(path, px.w, px.h);
  return SpriteTexture(path, SizeStep(static_cast<float>(px.w)), SizeStep(static_cast<float>(px.h)));
}

void SdlRenderer::UseBlend(const CachedTexture& raster, Uint8 alpha) {
  if (raster.opaque) SDL_SetTextureBlendMode(raster.texture, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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
  naturalSizes_[key] = size;
  return size;
}

void SdlRenderer::DrawNineSlice(const SpriteDraw& draw) {
  const SDL_Point natural = NaturalSize(draw.sprite);
  if (natural.x <= 0 || natural.y <= 0) return;
  // Rasterise at the corners' scale, then stretch only the middle bands.
  const float k = std::max(draw.borderScale, 0.05f);
  const int tw = std::max(1, static_cast<int>(std::lround(natural.x * k)));
  const int th = std::max(1, static_cast<int>(std::lround(natural.y * k)));
  CachedTexture* raster = SpriteTexture(draw.sprite, tw, th);
  if (!raster) return;
  SDL_Texture* texture = raster->texture;
  SDL_SetTextureColorMod(texture, Channel(draw.color.r), Channel(draw.color.g), Channel(draw.color.b));
  SDL_SetTextureAlphaMod(texture, Channel(draw.color.a));
  UseBlend(*raster, Channel(draw.color.a));
  const float srcB = std::min({draw.border * k, tw * 0.5f, th * 0.5f});
  const float dstB = std::min({srcB, draw.rect.w * 0.5f, draw.rect.h * 0.5f});
  const float sx[4] = {0.0f, srcB, tw - srcB, static_cast<float>(tw)};
  const float sy[4] = {0.0f, srcB, th - srcB, static_cast<float>(th)};
  const float dx[4] = {draw.rect.x, draw.rect.x + dstB, draw.rect.x + draw.rect.w - dstB, draw.rect.x + draw.rect.w};
  const float dy[4] = {draw.rect.y, draw.rect.y + dstB, draw.rect.y + draw.rect.h - dstB, draw.rect.y + draw.rect.h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect src{static_cast<int>(sx[col]), static_cast<int>(sy[row]),
                         static_cast<int>(sx[col + 1] - sx[col]), static_cast<int>(sy[row + 1] - sy[row])};
      const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (src.w > 0 && src.h > 0 && dst.w > 0.0f && dst.h > 0.0f) SDL_RenderCopyF(renderer_, texture, &src, &dst);
    }
  }
}

void SdlRenderer::DrawSprite(const SpriteDraw& draw) {
  if (draw.rect.w < 0.5f || draw.rect.h < 0.5f || draw.color.a <= 0.0f) return;
  if (draw.border > 0.0f) {
    DrawNineSlice(draw);
    return;
  }
  const SDL_Rect px = ToPixels(draw.rect);
  bool exact = false;
  CachedTexture* raster = SpriteRaster(draw.sprite, px, exact);
  if (!raster) {
    FillRect(draw.rect, {1.0f, 0.0f, 1.0f, 0.35f});  // a visible hole, never a crash
    return;
  }
  SDL_Texture* texture = raster->texture;
  SDL_SetTextureColorMod(texture, Channel(draw.color.r), Channel(draw.color.g), Channel(draw.color.b));
  SDL_SetTextureAlphaMod(texture, Channel(draw.color.a));
  UseBlend(*raster, Channel(draw.color.a));
  // An exact raster lands on whole pixels so the copy stays 1:1.
  const SDL_FRect dst = exact ? SDL_FRect{static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
                                          static_cast<float>(px.h)}
                              : SDL_FRect{draw.rect.x, draw.rect.y, draw.rect.w, draw.rect.h};
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -draw.rotationDegrees, nullptr,
                    draw.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

TTF_Font* SdlRenderer::Font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 6, 400);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (font) fonts_[pixelSize] = font;
  return font;
}

SdlRenderer::CachedTexture* SdlRenderer::TextTexture(const TextDraw& draw, int width) {
  keyScratch_.clear();
  keyScratch_ += std::to_string(static_cast<int>(draw.fontSize)) + '|' + std::to_string(width) + '|' +
                 std::to_string(static_cast<int>(draw.align)) + '|' + (draw.wrap ? 'w' : 'n');
  for (const TextRun& run : *draw.runs) {
    keyScratch_ += '\x1f';
    keyScratch_ += run.text;
    keyScratch_ += std::to_string(static_cast<int>(run.color.r * 255)) + ',' +
                   std::to_string(static_cast<int>(run.color.g * 255)) + ',' +
                   std::to_string(static_cast<int>(run.color.b * 255)) + ',' +
                   std::to_string(static_cast<int>(run.color.a * 255)) + ',' +
                   std::to_string(static_cast<int>(run.sizeScale * 100)) + ',' +
                   std::to_string(static_cast<int>(run.sizeAbsolute)) + (run.lineBreakAfter ? "\n" : "");
  }
  if (auto it = texts_.find(keyScratch_); it != texts_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  // Lay the runs out into lines of surfaces, wrapping at blanks when a line gets too wide.
  struct Piece {
    SDL_Surface* surface;
    int x;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int height = 0;
  };
  std::vector<Line> lines(1);
  auto place = [&](SDL_Surface* s) {
    Line& line = lines.back();
    line.pieces.push_back({s, line.width});
    line.width += s->w;
    line.height = std::max(line.height, s->h);
  };
  for (const TextRun& run : *draw.runs) {
    const int px = static_cast<int>(run.sizeAbsolute > 0 ? run.sizeAbsolute * draw.fontSize / 36.0f
                                                         : draw.fontSize * run.sizeScale);
    TTF_Font* font = Font(px);
    if (!font) continue;
    const SDL_Color color{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b), Channel(run.color.a)};
    std::string rest = run.text;
    while (!rest.empty()) {
      std::string piece = rest;
      int w = 0;
      int h = 0;
      TTF_SizeUTF8(font, piece.c_str(), &w, &h);
      if (draw.wrap && lines.back().width + w > width && width > 0) {
        // Cut at the last blank that fits; a word wider than the line goes on its own line.
        std::size_t cut = std::string::npos;
        for (std::size_t i = piece.find(' '); i != std::string::npos; i = piece.find(' ', i + 1)) {
          int pw = 0;
          TTF_SizeUTF8(font, piece.substr(0, i).c_str(), &pw, nullptr);
          if (lines.back().width + pw > width) break;
          cut = i;
        }
        if (cut != std::string::npos) {
          piece = rest.substr(0, cut);
          rest = rest.substr(cut + 1);
        } else if (lines.back().width > 0) {
          lines.emplace_back();
          continue;
        } else {
          rest.clear();
        }
      } else {
        rest.clear();
      }
      if (!piece.empty()) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, piece.c_str(), color)) place(s);
      }
      if (!rest.empty()) lines.emplace_back();
    }
    if (run.lineBreakAfter) {
      if (lines.back().height == 0) lines.back().height = TTF_FontLineSkip(font);
      lines.emplace_back();
    }
  }
  int totalW = 1;
  int totalH = 0;
  for (const Line& line : lines) {
    totalW = std::max(totalW, line.width);
    totalH += line.height;
  }
  totalH = std::max(totalH, 1);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, totalW, totalH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
  int y = 0;
  for (Line& line : lines) {
    int x0 = 0;
    if (draw.align == TextAlign::Center) x0 = (totalW - line.width) / 2;
    if (draw.align == TextAlign::Right) x0 = totalW - line.width;
    for (Piece& piece : line.pieces) {
      SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);
      SDL_Rect dst{x0 + piece.x, y + (line.height - piece.surface->h), piece.surface->w, piece.surface->h};
      SDL_BlitSurface(piece.surface, nullptr, canvas, &dst);
      SDL_FreeSurface(piece.surface);
    }
    y += line.height;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, canvas);
  SDL_FreeSurface(canvas);
  auto [it, inserted] = texts_.emplace(keyScratch_, CachedTexture{texture, totalW, totalH, frame_});
  return &it->second;
}

void SdlRenderer::DrawText(const TextDraw& draw) {
  if (!draw.runs || draw.runs->empty()) return;
  CachedTexture* text = TextTexture(draw, static_cast<int>(draw.rect.w));
  if (!text || !text->texture) return;
  float x = draw.rect.x;
  if (draw.align == TextAlign::Center) x += (draw.rect.w - text->w) * 0.5f;
  if (draw.align == TextAlign::Right) x += draw.rect.w - text->w;
  float y = draw.rect.y;
  if (draw.valign == TextVAlign::Middle) y += (draw.rect.h - text->h) * 0.5f;
  if (draw.valign == TextVAlign::Bottom) y += draw.rect.h - text->h;
  const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(text->w), static_cast<float>(text->h)};
  SDL_RenderCopyF(renderer_, text->texture, nullptr, &dst);
}

void SdlRenderer::TrimCaches() {
  // Textures unused for ten seconds go, so changing counters do not pile up.
  for (auto* cache : {&sprites_, &texts_}) {
    for (auto it = cache->begin(); it != cache->end();) {
      if (frame_ - it->second.lastFrame > 600) {
        SDL_DestroyTexture(it->second.texture);
        it = cache->erase(it);
      } else {
        ++it;
      }
    }
  }
}

void SdlRenderer::SceneChanged() {
  // The title's full-screen pictures are several megabytes each; the game scene never shows them.
  for (auto* cache : {&sprites_, &texts_}) {
    for (auto& [key, cached] : *cache) SDL_DestroyTexture(cached.texture);
    cache->clear();
  }
}

void SdlRenderer::EndFrame() {
  if (frame_ % 120 == 0) TrimCaches();
  SDL_RenderPresent(renderer_);
}

}  // namespace stall

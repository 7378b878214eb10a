/*
 * Keeps the browser's rasters and nine-slice panels keyed by hashes, so that a surface is asked of
 * gfx.js only when no entry matches. A request finds or registers the sprite, looks up the key of
 * size and tint, and only on a miss checks that the SVG has loaded and asks for a raster. NotYet
 * is an ordinary answer: the caller asks again in a later frame. Lookups stamp entries with the
 * current frame, so BeginFrame has to come before them. Trim reads those stamps, while the warm
 * and nextScene flags hold rasters that nothing has drawn yet.
 */
#include "platform/web/WebSpriteCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/CacheRules.h"
#include "engine/render/Fnv.h"

extern "C" {
void stall_gfx_sprite_new(int id, const char* path);
// Polled, not awaited: positive means loaded with w and h filled in, negative means failed, 0
// means still loading.
int stall_gfx_sprite_state(int id, int* w, int* h);
// Returns the new surface's id, 0 when it has to be asked again later, or a negative value on
// failure.
int stall_gfx_raster(int sprite, int w, int h, float drawW, float drawH, float r, float g, float b);
int stall_gfx_panel(int raster, int w, int h, float border);
void stall_gfx_free(int surface);
}

namespace stall {

namespace {

bool Tinted(Color c) { return c.r < 0.999f || c.g < 0.999f || c.b < 0.999f; }

// Tints that look alike share a raster.
int Byte(float channel) { return static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

void AddTint(Fnv& fnv, Color tint) {
  if (!Tinted(tint)) {
    // No byte is -1, so an untinted key adds a value that no tinted one starts with.
    fnv.Add(-1);
    return;
  }
  fnv.Add(Byte(tint.r));
  fnv.Add(Byte(tint.g));
  fnv.Add(Byte(tint.b));
}

// gfx.js takes the tint as bytes too, so two draws sharing a raster would have made the same one.
float Quantised(float channel) { return static_cast<float>(Byte(channel)) / 255.0f; }

}  // namespace

// The returned reference stays good while other sprites are added, because a std::map never moves
// its nodes.
WebSpriteCache::Sprite& WebSpriteCache::SpriteFor(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  auto [it, inserted] = sprites_.emplace(std::string(path), Sprite{});
  it->second.id = nextSprite_++;
  stall_gfx_sprite_new(it->second.id, it->first.c_str());
  return it->second;
}

bool WebSpriteCache::Loaded(Sprite& sprite, std::string_view path) {
  if (sprite.naturalW > 0) return true;
  if (sprite.failed) return false;
  int w = 0;
  int h = 0;
  const int state = stall_gfx_sprite_state(sprite.id, &w, &h);
  if (state > 0 && w > 0 && h > 0) {
    sprite.naturalW = w;
    sprite.naturalH = h;
    return true;
  }
  // A picture that loaded with no width or height counts as failed too; RasterOfSize divides by
  // both.
  if (state < 0 || (state > 0 && (w <= 0 || h <= 0))) {
    sprite.failed = true;
    if (!sprite.warned) {
      sprite.warned = true;
      Log::Warning("sprite " + std::string(path) + " could not be drawn (assets/sprites/" + std::string(path) +
                   ".svg did not load)");
    }
  }
  return false;
}

WebSpriteCache::State WebSpriteCache::RasterOfSize(Sprite& sprite, std::string_view path, int w, int h, Color tint,
                                                   bool make, Surface** out) {
  Fnv fnv;
  fnv.Add(path);
  fnv.Add(w);
  fnv.Add(h);
  AddTint(fnv, tint);
  const std::uint64_t key = fnv.Value();
  // Looked up before the load check, so a raster that exists is served whatever state the sprite
  // is in.
  if (auto it = rasters_.find(key); it != rasters_.end()) {
    it->second.lastFrame = frame_;
    *out = &it->second;
    return State::Ready;
  }
  if (!make) return State::NotYet;
  if (!Loaded(sprite, path)) return sprite.failed ? State::Failed : State::NotYet;
  // As the desktop's rasteriser does: the picture keeps its aspect, scaled to fit w x h, on a
  // raster rounded up to whole pixels, so a raster may be a pixel or so off the size asked for.
  const float scale = std::min(static_cast<float>(w) / static_cast<float>(sprite.naturalW),
                               static_cast<float>(h) / static_cast<float>(sprite.naturalH));
  // An SVG of 100 x 25 asked for at 50 x 50 gets scale 0.5, so it is drawn 50 x 12.5 on a raster
  // of 50 x 13.
  const float drawW = static_cast<float>(sprite.naturalW) * scale;
  const float drawH = static_cast<float>(sprite.naturalH) * scale;
  const int rw = std::max(1, static_cast<int>(std::ceil(drawW)));
  const int rh = std::max(1, static_cast<int>(std::ceil(drawH)));
  const bool tinted = Tinted(tint);
  const int id = stall_gfx_raster(sprite.id, rw, rh, drawW, drawH, tinted ? Quantised(tint.r) : 1.0f,
                                  tinted ? Quantised(tint.g) : 1.0f, tinted ? Quantised(tint.b) : 1.0f);
  if (id < 0) {
    sprite.failed = true;
    return State::Failed;
  }
  if (id == 0) return State::NotYet;  // this frame's time for rasters is spent
  ++made_;
  // Stored under the size asked for, not rw x rh, so the same request finds it next time. Pointers
  // to entries survive later insertions, but not the erasing in Trim or DropRasters.
  auto [it, inserted] = rasters_.insert_or_assign(key, Surface{id, rw, rh, frame_});
  *out = &it->second;
  return State::Ready;
}

WebSpriteCache::State WebSpriteCache::Raster(std::string_view path, int pxW, int pxH, Color tint,
                                             const Surface** out) {
  Sprite& sprite = SpriteFor(path);
  const bool exact = sprite.drawn.Note(pxW, pxH, frame_);
  // A raster of exactly this size, when there is one, serves at once.
  Surface* raster = nullptr;
  // While the size is changing, exact is false and this only looks; the stepped size below is then
  // what gets made, so a tween does not need a raster for each pixel size.
  State found = RasterOfSize(sprite, path, pxW, pxH, tint, exact, &raster);
  if (found != State::Ready && !exact) {
    found = RasterOfSize(sprite, path, RasterSize::Step(pxW), RasterSize::Step(pxH), tint, true, &raster);
  }
  *out = raster;
  return found;
}

WebSpriteCache::State WebSpriteCache::NineSliceRaster(std::string_view path, float borderScale, Color tint,
                                                      const Surface** out, float* scale) {
  // A local pointer is needed because a const Surface** cannot be passed where a Surface** is
  // expected.
  Surface* raster = nullptr;
  const State state = NineSliceOf(path, borderScale, tint, &raster, scale);
  *out = raster;
  return state;
}

WebSpriteCache::State WebSpriteCache::NineSliceOf(std::string_view path, float borderScale, Color tint, Surface** out,
                                                  float* scale) {
  Sprite& sprite = SpriteFor(path);
  // On this early return *scale is left unset, so callers may read it only after Ready.
  if (!Loaded(sprite, path)) return sprite.failed ? State::Failed : State::NotYet;
  // Rasterised at the corners' scale; only the middle bands stretch.
  const float k = std::max(borderScale, 0.05f);
  // A natural width of 48 at a scale of 1.5 gives a raster 72 pixels wide.
  const int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.naturalW) * k)));
  const int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.naturalH) * k)));
  *scale = k;
  return RasterOfSize(sprite, path, tw, th, tint, true, out);
}

const WebSpriteCache::Surface* WebSpriteCache::Panel(const Surface& raster, float border, int w, int h) {
  Fnv fnv;
  // The raster's id stands for picture, scale and tint together, so none of them is hashed again.
  fnv.Add(raster.id);
  fnv.Add(w);
  fnv.Add(h);
  // Hashed in hundredths of a pixel: a border of 12.5 adds 1250, and borders that round to the
  // same hundredth share a panel.
  fnv.Add(static_cast<int>(std::lround(border * 100.0f)));
  const std::uint64_t key = fnv.Value();
  if (auto it = panels_.find(key); it != panels_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  // A panel whose size changes every frame would otherwise cost a new surface each time.
  if (!panelsSeen_.Steady(key, frame_)) return nullptr;
  const int id = stall_gfx_panel(raster.id, w, h, border);
  if (id <= 0) return nullptr;
  ++made_;
  auto [it, inserted] = panels_.insert_or_assign(key, Surface{id, w, h, frame_});
  return &it->second;
}

WebSpriteCache::State WebSpriteCache::Warm(std::string_view path, int pxW, int pxH, Color tint) {
  // Leaves the sprite's drawn size alone: the draw that comes later is its first sight.
  Sprite& sprite = SpriteFor(path);
  Surface* raster = nullptr;
  const State state = RasterOfSize(sprite, path, pxW, pxH, tint, true, &raster);
  // The pointer is set only when the state is Ready.
  if (state == State::Ready) raster->warm = true;
  return state;
}

WebSpriteCache::State WebSpriteCache::WarmNineSlice(std::string_view path, float borderScale, Color tint) {
  Surface* raster = nullptr;
  float k = 1.0f;
  const State state = NineSliceOf(path, borderScale, tint, &raster, &k);
  if (state == State::Ready) raster->warm = true;
  return state;
}

WebSpriteCache::State WebSpriteCache::WarmForNextScene(std::string_view path, int pxW, int pxH, Color tint) {
  Sprite& sprite = SpriteFor(path);
  Surface* raster = nullptr;
  const State state = RasterOfSize(sprite, path, pxW, pxH, tint, true, &raster);
  if (state == State::Ready) {
    raster->warm = true;
    // Both flags are needed: warm holds the raster against Trim until the scene changes, nextScene
    // carries it through DropRasters.
    raster->nextScene = true;
  }
  return state;
}

// Frees nothing itself; Trim then judges these rasters by when they were last used. Panels are
// never marked warm, so they are not visited.
void WebSpriteCache::Cool() {
  for (auto& [key, s] : rasters_) {
    s.warm = false;
    s.nextScene = false;
  }
}

void WebSpriteCache::Trim() {
  auto trim = [this](std::unordered_map<std::uint64_t, Surface>& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      const Surface& s = it->second;
      // Widened before multiplying, since 50000 x 50000 is already more than a 32-bit int holds.
      if (!s.warm && CacheRules::PictureExpired(std::int64_t{s.w} * s.h, s.lastFrame, frame_)) {
        // Freed before the erase, which ends the life of the entry s refers to.
        stall_gfx_free(s.id);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  trim(panels_);
  trim(rasters_);
  panelsSeen_.Trim(frame_);
}

void WebSpriteCache::DropRasters() {
  // Panels all go, even those built from a raster that is kept, and their sizes must hold anew
  // before Panel makes them again.
  for (auto& [key, s] : panels_) stall_gfx_free(s.id);
  panels_.clear();
  panelsSeen_.Clear();
  for (auto it = rasters_.begin(); it != rasters_.end();) {
    Surface& s = it->second;
    if (s.nextScene) {
      // The new scene's now: kept while it draws it, like the rasters it makes itself.
      s.nextScene = false;
      s.warm = false;
      // It may have been made many frames ago; without a fresh stamp the next Trim could drop it
      // before the new scene draws it.
      s.lastFrame = frame_;
      ++it;
    } else {
      stall_gfx_free(s.id);
      it = rasters_.erase(it);
    }
  }
}

}  // namespace stall

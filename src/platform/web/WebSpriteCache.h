// The web renderer's pictures on the C++ side: each SVG's id in gfx.js and its own size, and the
// rasters gfx.js made of it (one per pixel size and tint), nine-slice panels put together once per
// size, and when each was last drawn so unused ones are let go. Asks gfx.js for nothing it has.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/render/PanelSightings.h"
#include "engine/render/RasterSize.h"

namespace stall {

class WebSpriteCache {
 public:
  // A surface of gfx.js (a raster or panel) and its size in pixels.
  struct Surface {
    int id = 0;
    int w = 0;
    int h = 0;
    std::uint64_t lastFrame = 0;
    bool warm = false;  // made ahead for a hidden window: kept while the scene and screen size last
    bool nextScene = false;  // made ahead for the next scene: kept through the scene change too
  };
  enum class State { Ready, NotYet, Failed };

  void BeginFrame(std::uint64_t frame) { frame_ = frame; }
  // The picture at the size it is drawn (px is the drawn rectangle on whole pixels): of exactly that
  // size when first seen or once the size has held, of a 4-pixel step while it changes (a tween).
  State Raster(std::string_view path, int pxW, int pxH, Color tint, const Surface** out);
  // The raster for a nine-slice picture with corners at borderScale pixels a unit; *scale is that
  // scale as used (the border in raster pixels is border * scale).
  State NineSliceRaster(std::string_view path, float borderScale, Color tint, const Surface** out, float* scale);
  // The nine-slice raster (already tinted) put together at w x h, once that size has held for a
  // frame; else none.
  const Surface* Panel(const Surface& raster, float border, int w, int h);
  // Makes ahead (as time allows) and keeps the raster a later Raster() of this size and tint will
  // ask for; Ready once it is there.
  State Warm(std::string_view path, int pxW, int pxH, Color tint);
  // The same for a nine-slice picture's raster (NineSliceRaster). Its panels are not made ahead:
  // put together from the raster they cost little time, and a window's panels are megabytes each.
  State WarmNineSlice(std::string_view path, float borderScale, Color tint);
  // Makes now and keeps, through the next scene change as well, the raster that scene's first
  // Raster() of this size and tint will ask for; Ready once it is there.
  State WarmForNextScene(std::string_view path, int pxW, int pxH, Color tint);
  // Warm pictures of an old screen size are let go like any other.
  void Cool();
  // Lets go of what has not been drawn for a while; call now and then.
  void Trim();
  // A new scene: every raster of the old one goes (the SVGs themselves stay loaded), but those made
  // ahead for it, which from now on are kept as long as they are drawn.
  void DropRasters();
  // Starts loading a picture a later frame draws (its SVG read and decoding); makes no raster.
  void Prepare(std::string_view path) { SpriteFor(path); }
  // Rasters made this frame (tools read it through the frame statistics).
  int MadeThisFrame() const { return made_; }
  void ResetMade() { made_ = 0; }

 private:
  struct Sprite {
    int id = 0;
    int naturalW = 0;  // 0 until the SVG has loaded
    int naturalH = 0;
    bool failed = false;
    bool warned = false;
    RasterSize drawn;  // the pixel size it is drawn at, and since when
  };
  Sprite& SpriteFor(std::string_view path);
  // True once the SVG's own size is known; warns once when it failed.
  bool Loaded(Sprite& sprite, std::string_view path);
  // The raster of w x h; made when there is none and make is set.
  State RasterOfSize(Sprite& sprite, std::string_view path, int w, int h, Color tint, bool make, Surface** out);
  State NineSliceOf(std::string_view path, float borderScale, Color tint, Surface** out, float* scale);

  std::map<std::string, Sprite, std::less<>> sprites_;
  std::unordered_map<std::uint64_t, Surface> rasters_;  // by a hash of picture, size and tint (or stable)
  std::unordered_map<std::uint64_t, Surface> panels_;
  PanelSightings panelsSeen_;
  int nextSprite_ = 1;
  std::uint64_t frame_ = 0;
  int made_ = 0;
};

}  // namespace stall

// The part of the screen that must be drawn again this frame: what changed between the last frame's
// draws and this one's, as a few merged rectangles. Plain geometry; it never draws.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/IntRect.h"

namespace stall {

// One draw of a frame: the pixels it may touch and a hash of everything that decides them.
struct Footprint {
  IntRect bounds;
  std::uint64_t signature = 0;
};

class DirtyRegion {
 public:
  // Empties the region for a screen of this size.
  void Reset(int screenWidth, int screenHeight);
  // The whole screen must be drawn (a new size, a new scene, lost window contents).
  void MarkAll();
  // Adds a rectangle, clipped to the screen; an empty one changes nothing.
  void Add(const IntRect& rect);
  // Adds the bounds of every draw that is not in both frames in the same order. Draws matched in
  // order cover the same pixels the same way, so everything outside the region looks as before.
  void AddChanges(const std::vector<Footprint>& before, const std::vector<Footprint>& after);
  // Grows every rectangle that holds part of rect to hold all of it; true when one grew. A scaled
  // copy cut by a clip is sampled a little differently from a whole one, so it must never be cut.
  bool WidenToHold(const IntRect& rect);

  bool Empty() const { return rects_.empty(); }
  bool IsAll() const { return all_; }
  const std::vector<IntRect>& Rects() const { return rects_; }

 private:
  void MergeInto(IntRect rect);
  void UpdateArea();
  void MergeClosestPair();

  std::vector<IntRect> rects_;
  int width_ = 0;
  int height_ = 0;
  std::int64_t area_ = 0;
  bool all_ = false;
};

}  // namespace stall

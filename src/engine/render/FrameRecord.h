// One frame's draws as a renderer recorded them: where each may touch the screen, a hash of what
// decides its pixels, its clip and the part it surely paints opaquely. Compared with the frame on
// screen it tells what to draw again, and where drawing can start. Knows no drawing API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DirtyRegion.h"
#include "engine/render/IntRect.h"

namespace stall {

class FrameRecord {
 public:
  void Clear();
  // Records a draw that may touch bounds within clip, opaque over `opaque` (empty when not sure);
  // false (nothing recorded) when it touches nothing. The clip is part of what the draw looks like.
  bool Add(const IntRect& bounds, std::uint64_t signature, const IntRect& clip, const IntRect& opaque);

  std::size_t Size() const { return footprints_.size(); }
  const std::vector<Footprint>& Footprints() const { return footprints_; }
  const IntRect& Clip(std::size_t index) const { return clips_[index]; }
  // The draw from which area must be drawn again: the last one that paints all of it opaquely
  // hides everything under it. Without one, 0, and the area must be cleared first (*clearFirst).
  std::size_t FirstToDraw(const IntRect& area, bool* clearFirst) const;
  // Whether draw index touches area at all.
  bool Touches(std::size_t index, const IntRect& area) const;

 private:
  std::vector<Footprint> footprints_;
  std::vector<IntRect> clips_;
  std::vector<IntRect> opaque_;  // already cut to the clip
};

}  // namespace stall

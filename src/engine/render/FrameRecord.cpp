/*
 * Keeps three parallel lists, one entry per recorded draw, so an index means the same draw in
 * each; they must grow and clear together.
 */
#include "engine/render/FrameRecord.h"

#include "engine/render/Fnv.h"

namespace stall {

void FrameRecord::Clear() {
  footprints_.clear();
  clips_.clear();
  opaque_.clear();
}

bool FrameRecord::Add(const IntRect& bounds, std::uint64_t signature, const IntRect& clip, const IntRect& opaque) {
  Footprint footprint;
  if (!Intersect(bounds, clip, footprint.bounds)) return false;
  Fnv fnv;
  fnv.Add(static_cast<std::uint64_t>(signature));
  // The same draw under another clip shows different pixels, so it must not match.
  fnv.Add(clip);
  footprint.signature = fnv.Value();
  IntRect shown;
  if (!Intersect(opaque, clip, shown)) shown = {};
  footprints_.push_back(footprint);
  clips_.push_back(clip);
  opaque_.push_back(shown);
  return true;
}

// An empty area is held by nothing, so it yields 0 with clearFirst set; only that flag tells this
// from draw 0 covering the area.
std::size_t FrameRecord::FirstToDraw(const IntRect& area, bool* clearFirst) const {
  for (std::size_t i = footprints_.size(); i > 0; --i) {
    if (Holds(opaque_[i - 1], area)) {
      *clearFirst = false;
      return i - 1;
    }
  }
  *clearFirst = true;
  return 0;
}

bool FrameRecord::Touches(std::size_t index, const IntRect& area) const {
  return Overlaps(footprints_[index].bounds, area);
}

}  // namespace stall

#include "engine/render/DirtyRegion.h"

#include <algorithm>
#include <limits>

namespace stall {

namespace {

// More rectangles than this cost more in per-rectangle passes over the draws than they save.
constexpr std::size_t kMaxRects = 8;
// A merge may cover this many pixels that are not dirty (a strip of a small label's height).
constexpr std::int64_t kMergeSlack = 64 * 64;
// Beyond this many draws apart, a changed draw is taken as removed and added rather than moved.
constexpr std::size_t kLookAhead = 48;

std::int64_t Area(const IntRect& r) { return r.Area(); }

// Pixels a merge of a and b would draw that neither needs (overlap counted once, roughly).
std::int64_t Waste(const IntRect& a, const IntRect& b) { return Area(Union(a, b)) - Area(a) - Area(b); }

}  // namespace

void DirtyRegion::Reset(int screenWidth, int screenHeight) {
  width_ = std::max(0, screenWidth);
  height_ = std::max(0, screenHeight);
  rects_.clear();
  area_ = 0;
  all_ = false;
}

void DirtyRegion::MarkAll() {
  rects_.clear();
  all_ = true;
  area_ = static_cast<std::int64_t>(width_) * height_;
  if (area_ > 0) rects_.push_back({0, 0, width_, height_});
}

void DirtyRegion::Add(const IntRect& rect) {
  if (all_) return;
  IntRect clipped;
  if (!Intersect(rect, {0, 0, width_, height_}, clipped)) return;
  MergeInto(clipped);
  if (rects_.size() > kMaxRects) MergeClosestPair();
  UpdateArea();
}

void DirtyRegion::UpdateArea() {
  area_ = 0;
  for (const IntRect& r : rects_) area_ += Area(r);
  // Drawing most of the screen in pieces costs more than drawing it once.
  if (area_ * 2 > static_cast<std::int64_t>(width_) * height_) MarkAll();
}

bool DirtyRegion::WidenToHold(const IntRect& rect) {
  if (all_) return false;
  IntRect whole;
  if (!Intersect(rect, {0, 0, width_, height_}, whole)) return false;
  bool widened = false;
  for (IntRect& r : rects_) {
    if (!Overlaps(r, whole) || Holds(r, whole)) continue;
    r = Union(r, whole);
    widened = true;
  }
  if (widened) UpdateArea();
  return widened;
}

void DirtyRegion::MergeInto(IntRect rect) {
  // A merge can make the result touch others, so keep merging until nothing is close enough.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      if (Waste(rects_[i], rect) <= kMergeSlack) {
        rect = Union(rects_[i], rect);
        rects_[i] = rects_.back();
        rects_.pop_back();
        merged = true;
        break;
      }
    }
  }
  rects_.push_back(rect);
}

void DirtyRegion::MergeClosestPair() {
  std::size_t bestA = 0;
  std::size_t bestB = 1;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (std::size_t a = 0; a < rects_.size(); ++a) {
    for (std::size_t b = a + 1; b < rects_.size(); ++b) {
      const std::int64_t waste = Waste(rects_[a], rects_[b]);
      if (waste < best) {
        best = waste;
        bestA = a;
        bestB = b;
      }
    }
  }
  const IntRect merged = Union(rects_[bestA], rects_[bestB]);
  rects_[bestB] = rects_.back();
  rects_.pop_back();
  rects_[bestA] = rects_.back();
  rects_.pop_back();
  MergeInto(merged);
}

void DirtyRegion::AddChanges(const std::vector<Footprint>& before, const std::vector<Footprint>& after) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < before.size() && j < after.size() && !all_) {
    if (before[i].signature == after[j].signature) {
      ++i;
      ++j;
      continue;
    }
    // A draw added or removed shifts the rest: find where the two frames line up again.
    std::size_t removed = 0;
    for (std::size_t k = 1; k <= kLookAhead && i + k < before.size(); ++k) {
      if (before[i + k].signature == after[j].signature) {
        removed = k;
        break;
      }
    }
    std::size_t added = 0;
    for (std::size_t k = 1; k <= kLookAhead && j + k < after.size(); ++k) {
      if (after[j + k].signature == before[i].signature) {
        added = k;
        break;
      }
    }
    if (removed > 0 && (added == 0 || removed <= added)) {
      for (; removed > 0; --removed) Add(before[i++].bounds);
    } else if (added > 0) {
      for (; added > 0; --added) Add(after[j++].bounds);
    } else {
      Add(before[i++].bounds);
      Add(after[j++].bounds);
    }
  }
  for (; i < before.size() && !all_; ++i) Add(before[i].bounds);
  for (; j < after.size() && !all_; ++j) Add(after[j].bounds);
}

}  // namespace stall

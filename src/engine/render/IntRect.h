// A rectangle on whole pixels, y from the top, for the renderers' bookkeeping of what they drew.
// Plain geometry: no drawing, no backend types.
#pragma once

#include <algorithm>
#include <cstdint>

namespace stall {

struct IntRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool Empty() const { return w <= 0 || h <= 0; }
  std::int64_t Area() const { return Empty() ? 0 : static_cast<std::int64_t>(w) * h; }
  bool operator==(const IntRect&) const = default;
};

// The common part of a and b; false (and out untouched) when they do not overlap.
inline bool Intersect(const IntRect& a, const IntRect& b, IntRect& out) {
  if (a.Empty() || b.Empty()) return false;
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  if (right <= left || bottom <= top) return false;
  out = {left, top, right - left, bottom - top};
  return true;
}

inline bool Overlaps(const IntRect& a, const IntRect& b) {
  IntRect unused;
  return Intersect(a, b, unused);
}

// The smallest rectangle holding both; an empty one adds nothing.
inline IntRect Union(const IntRect& a, const IntRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.w, b.x + b.w);
  const int bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

// True when every pixel of inner lies in outer.
inline bool Holds(const IntRect& outer, const IntRect& inner) {
  IntRect overlap;
  return Intersect(outer, inner, overlap) && overlap == inner;
}

}  // namespace stall

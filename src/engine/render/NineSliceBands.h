// Where a nine-slice picture's bands come from (in its raster) and go to (on the screen), as both
// backends cut them: corners keep their size, shrunk only when the panel is smaller than two of them.
#pragma once

#include <algorithm>

#include "engine/Math.h"

namespace stall {

struct NineSliceBands {
  float sx[4];
  float sy[4];
  float dx[4];
  float dy[4];
};

inline NineSliceBands BandsFor(float rasterW, float rasterH, float border, Rect to) {
  const float srcB = std::min({border, rasterW * 0.5f, rasterH * 0.5f});
  const float dstB = std::min({srcB, to.w * 0.5f, to.h * 0.5f});
  return {{0.0f, srcB, rasterW - srcB, rasterW},
          {0.0f, srcB, rasterH - srcB, rasterH},
          {to.x, to.x + dstB, to.x + to.w - dstB, to.x + to.w},
          {to.y, to.y + dstB, to.y + to.h - dstB, to.y + to.h}};
}

}  // namespace stall

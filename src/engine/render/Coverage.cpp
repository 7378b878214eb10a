/*
 * Rounds a draw's possible reach outward and claims sure cover only for whole-pixel rectangles, so
 * doubt costs extra drawing rather than missed pixels.
 */
#include "engine/render/Coverage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace stall {

IntRect CoveredPixels(float x, float y, float w, float h, double degrees, float cx, float cy) {
  float x0 = x;
  float y0 = y;
  float x1 = x + w;
  float y1 = y + h;
  if (degrees != 0.0) {
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const float px = x + cx;
    const float py = y + cy;
    const float xs[2] = {x - px, x + w - px};
    const float ys[2] = {y - py, y + h - py};
    // Starts inside out, so the first turned corner sets all four edges.
    x0 = y0 = std::numeric_limits<float>::max();
    x1 = y1 = std::numeric_limits<float>::lowest();
    for (float dx : xs) {
      for (float dy : ys) {
        const float rx = px + dx * c - dy * s;
        const float ry = py + dx * s + dy * c;
        x0 = std::min(x0, rx);
        x1 = std::max(x1, rx);
        y0 = std::min(y0, ry);
        y1 = std::max(y1, ry);
      }
    }
  }
  // With x = 10.5 and w = 4 unturned, the edges 10.5 and 14.5 give left 9 and right 16, a width of
  // 7.
  const int left = static_cast<int>(std::floor(x0)) - 1;
  const int top = static_cast<int>(std::floor(y0)) - 1;
  const int right = static_cast<int>(std::ceil(x1)) + 1;
  const int bottom = static_cast<int>(std::ceil(y1)) + 1;
  return {left, top, right - left, bottom - top};
}

IntRect SurelyCovered(float x, float y, float w, float h) {
  // Whole x and w make the far edge whole too; x = 10.5 fails and gives an empty rectangle.
  const bool whole = std::floor(x) == x && std::floor(y) == y && std::floor(w) == w && std::floor(h) == h;
  if (!whole) return {};
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace stall

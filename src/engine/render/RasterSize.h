// The size a picture's raster is made at, the same on every backend: exactly the size it is drawn
// at when first seen and once that size has held a while; while it changes (a tween), a size step,
// so a tween that passes through many sizes does not rasterise every frame.
#pragma once

#include <algorithm>
#include <cstdint>

namespace stall {

class RasterSize {
 public:
  // Notes the picture drawn at w x h in frame; true when a raster of exactly that size may be made.
  bool Note(int w, int h, std::uint64_t frame) {
    const bool firstSight = lastFrame_ == 0;
    if (firstSight || w != w_ || h != h_ || lastFrame_ + 1 < frame) {
      w_ = w;
      h_ = h;
      since_ = frame;
    }
    lastFrame_ = frame;
    return firstSight || frame - since_ >= kHoldFrames;
  }
  // The stepped size for pixels while the size changes.
  static int Step(int pixels) {
    constexpr int kStep = 4;
    const int p = std::max(1, pixels);
    return std::max(kStep, ((p + kStep / 2) / kStep) * kStep);
  }

 private:
  static constexpr std::uint64_t kHoldFrames = 30;
  int w_ = 0;
  int h_ = 0;
  std::uint64_t since_ = 0;
  std::uint64_t lastFrame_ = 0;  // 0: never drawn (frames count from 1)
};

}  // namespace stall

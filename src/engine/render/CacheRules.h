// How long the renderers keep what they made that no frame has drawn since, the same on every
// backend. A changed counter's old text never comes back; a big picture (a window, a full-screen
// layer, a tween's step) costs megabytes while unused, a small one little, and making either again
// costs a frame's time, so each waits as long as it is worth.
#pragma once

#include <cstdint>

namespace stall {

class CacheRules {
 public:
  // Whether this frame should look for what has expired.
  static bool TrimDue(std::uint64_t frame) { return frame % kTrimEvery == 0; }
  static bool TextExpired(std::uint64_t lastFrame, std::uint64_t frame) { return frame - lastFrame > kTextFrames; }
  // A picture (raster or panel) of this many pixels, last drawn in lastFrame.
  static bool PictureExpired(std::int64_t pixels, std::uint64_t lastFrame, std::uint64_t frame) {
    return frame - lastFrame > (pixels >= kBigPixels ? kBigFrames : kSmallFrames);
  }
  // A note kept about a picture (a panel size seen) rather than its pixels.
  static bool NoteExpired(std::uint64_t lastFrame, std::uint64_t frame) { return frame - lastFrame > kSmallFrames; }

 private:
  static constexpr std::uint64_t kTrimEvery = 30;
  static constexpr std::uint64_t kTextFrames = 60;
  static constexpr std::uint64_t kBigFrames = 120;
  static constexpr std::uint64_t kSmallFrames = 600;
  static constexpr std::int64_t kBigPixels = 256 * 1024;
};

}  // namespace stall

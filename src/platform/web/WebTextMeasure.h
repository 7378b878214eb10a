// The widths the page's font gives text (gfx.js, Canvas 2D), for the engine's line breaker, kept
// so that a text laid out again (a counter back at a value, a window opened again) asks the page
// for nothing it was told. Unused widths go after a while, like the texts.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/text/LineBreaker.h"

namespace stall {

class WebTextMeasure : public TextMeasure {
 public:
  void BeginFrame(std::uint64_t frame) { frame_ = frame; }
  // The label's size that Width() measures runs at.
  void MeasureAt(float fontSize) { fontSize_ = fontSize; }
  float Width(const TextRun& run, std::string_view text) override;
  // Lets go of widths not asked for in a while; call now and then.
  void Trim();
  void Clear() { widths_.clear(); }

 private:
  struct Known {
    float width = 0.0f;
    std::uint64_t lastFrame = 0;
  };
  std::unordered_map<std::uint64_t, Known> widths_;  // by a hash of the pixel size and the text
  float fontSize_ = 36.0f;
  std::uint64_t frame_ = 0;
};

}  // namespace stall

/*
 * Answers width questions from a table keyed by pixel size and text, asks the page on a miss, and
 * stamps entries with the current frame so Trim() can drop stale ones.
 */
#include "platform/web/WebTextMeasure.h"

#include "engine/render/CacheRules.h"
#include "engine/render/Fnv.h"
#include "engine/text/RunPixels.h"

extern "C" {
double stall_gfx_measure(const char* text, int length, float px);
}

namespace stall {

float WebTextMeasure::Width(const TextRun& run, std::string_view text) {
  if (text.empty()) return 0.0f;
  const float px = RunPixels(run, fontSize_);
  Fnv fnv;
  // Quarter-pixel steps, cut down: 36.0 and 36.2 both give 144 and share one entry.
  fnv.Add(static_cast<int>(px * 4.0f));
  fnv.Add(text);
  auto [it, added] = widths_.try_emplace(fnv.Value());
  if (added) it->second.width = static_cast<float>(stall_gfx_measure(text.data(), static_cast<int>(text.size()), px));
  it->second.lastFrame = frame_;
  return it->second.width;
}

void WebTextMeasure::Trim() {
  for (auto it = widths_.begin(); it != widths_.end();) {
    it = CacheRules::TextExpired(it->second.lastFrame, frame_) ? widths_.erase(it) : std::next(it);
  }
}

}  // namespace stall

// The pixel size a run of rich text is drawn at, on every backend: <size=80%> scales the label's
// font size, <size=40> names reference pixels of a 36-pixel label.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/text/RichText.h"

namespace stall {

inline float RunPixels(const TextRun& run, float fontSize) {
  return run.sizeAbsolute > 0.0f ? run.sizeAbsolute * fontSize / 36.0f : fontSize * run.sizeScale;
}

// The whole pixel size a font is opened at for the run: the nearest, as the page's CSS font is, so
// both backends measure and break a line with the same font.
inline int RunFontPixels(const TextRun& run, float fontSize) {
  return std::max(1, static_cast<int>(std::lround(RunPixels(run, fontSize))));
}

}  // namespace stall

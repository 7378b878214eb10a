// The pixel size a run of rich text is drawn at, on every backend: <size=80%> scales the label's
// font size, <size=40> names reference pixels of a 36-pixel label.
#pragma once

#include "engine/text/RichText.h"

namespace stall {

inline float RunPixels(const TextRun& run, float fontSize) {
  return run.sizeAbsolute > 0.0f ? run.sizeAbsolute * fontSize / 36.0f : fontSize * run.sizeScale;
}

}  // namespace stall

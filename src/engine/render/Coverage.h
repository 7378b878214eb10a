// Which pixels a copy or fill may touch, and which it surely paints, for the frame record: the
// same rule on every backend. Plain geometry.
#pragma once

#include "engine/render/IntRect.h"

namespace stall {

// Every pixel a draw to (x, y, w, h) may touch, turned by degrees about (x + cx, y + cy), with a
// pixel to spare for a backend's rounding.
IntRect CoveredPixels(float x, float y, float w, float h, double degrees, float cx, float cy);

// The pixels a draw to (x, y, w, h) surely covers: only a rectangle on whole pixels is sure, since a
// fractional edge may be rounded either way or blended.
IntRect SurelyCovered(float x, float y, float w, float h);

}  // namespace stall

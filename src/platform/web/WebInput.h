// Touches and the mouse on the page's canvas, handed to the engine's input queue once a frame.
// Every finger is its own id (the mouse is 0); positions are canvas pixels, y from the top, of
// the canvas as the frame that takes them sees it.
#pragma once

#include <array>

#include "engine/Input.h"
#include "engine/Math.h"

namespace stall {

class WebInput {
 public:
  // Starts listening on the canvas; touches stop scrolling and zooming the page from now on.
  WebInput();
  // Moves every event since the last call into the engine's queue, in the order they happened,
  // placed on a canvas of the given size in pixels.
  void PumpInto(Input& input, Vec2 canvasSize);

 private:
  std::array<float, 4 * 64> buffer_{};
};

}  // namespace stall

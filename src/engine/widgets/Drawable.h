// A component that draws its node. The engine computes where the node lands on screen.
#pragma once

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace stall {

struct DrawContext {
  Rect rect;             // the node's rectangle on screen, pixels, y from the top
  float rotation = 0.0f; // degrees, counter-clockwise
  float pixelScale = 1.0f;  // screen pixels per reference pixel (UI) or per world unit (world)
};

class Drawable : public Component {
 public:
  virtual void Draw(Renderer& renderer, const DrawContext& context) const = 0;
  const Drawable* AsDrawable() const final { return this; }
};

}  // namespace stall

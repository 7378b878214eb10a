// A user-interface picture or a plain coloured panel when it has no sprite.
// Images are hit by touches unless raycastTarget is off, so a window's backdrop blocks the stall.
#pragma once

#include <string>

#include "engine/widgets/Drawable.h"

namespace stall {

class Image : public Drawable {
 public:
  std::string sprite;
  Color color;
  bool raycastTarget = true;
  // 0..1: draws only the left part (gauges); 1 draws all of it.
  float fillAmount = 1.0f;
  // Nine-slice inset in sprite units (0: the picture stretches whole).
  float border = 0.0f;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
  void Draw(Renderer& renderer, const DrawContext& context) const override;
};

}  // namespace stall

// A picture in the world, sized by its node's size in world units.
#pragma once

#include <string>

#include "engine/widgets/Drawable.h"

namespace stall {

class Sprite : public Drawable {
 public:
  std::string sprite;  // resource path under sprites/, e.g. "Stage01/background"
  Color color;
  bool flipX = false;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Sprite>(*this); }
  void Draw(Renderer& renderer, const DrawContext& context) const override;
};

}  // namespace stall

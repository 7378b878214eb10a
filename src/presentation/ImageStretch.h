// Stretches a picture drawn for one view width across the camera's actual view width.
// Changes only the node's horizontal scale, once, when the node is created.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class ImageStretch : public Component, public Configurable {
 public:
  // The view width, in world units, the picture was drawn for (layout).
  float stdWidth = 19.2f;

  void Configure(const LayoutContext& layout) override;
  // Multiplies the horizontal scale by W / stdWidth.
  void Awake() override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ImageStretch>(*this); }
};

}  // namespace stall

// Places an object just beyond the right edge of a view centred on 0, when its object starts.
// Never changes the vertical or depth position.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class OutsideCameraObject : public Component, public Configurable {
 public:
  // Gap beyond the right edge, world units (layout); 0 or less leaves the object where it is.
  float outsideX = 0.0f;
  // Kept from the layout; it has no effect.
  float outsideY = 0.0f;

  void Configure(const LayoutContext& layout) override;
  // When outsideX > 0: x becomes W / 2 + (rendered width) / 2 + outsideX.
  void Start() override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<OutsideCameraObject>(*this); }
};

}  // namespace stall

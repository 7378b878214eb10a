// Scales a world picture to cover the camera's view, keeping its shape or not.
// Changes only the node's horizontal and vertical scale, once, when the node is created.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class FullScreenImage : public Component, public Configurable {
 public:
  // Keep the picture's shape (layout).
  bool sameRatio = true;

  void Configure(const LayoutContext& layout) override;
  // With the picture w x h world units (the node's size) and the view W x H: sameRatio scales
  // both axes by W / w when W >= H, else H / h; otherwise x by W / w and y by H / h.
  void Awake() override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<FullScreenImage>(*this); }
};

}  // namespace stall

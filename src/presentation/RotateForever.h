// Turns its object about its own z axis at a steady speed, every frame.
// Changes only the z rotation.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class RotateForever : public Component, public Configurable {
 public:
  float speed = 90.0f;  // degrees per second (layout)

  void Configure(const LayoutContext& layout) override;
  // Adds speed x frame time degrees to the z rotation.
  void Update(float frameDelta) override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<RotateForever>(*this); }
};

}  // namespace stall

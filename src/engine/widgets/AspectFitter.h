// Sizes its node to the largest rectangle of the given aspect that fits inside its parent.
#pragma once

#include "engine/Component.h"

namespace stall {

class AspectFitter : public Component {
 public:
  float aspectRatio = 16.0f / 9.0f;  // width over height

  void Update(float frameDelta) override;
  // Applies the fit now.
  void Fit();

  std::unique_ptr<Component> Clone() const override { return std::make_unique<AspectFitter>(*this); }
};

}  // namespace stall

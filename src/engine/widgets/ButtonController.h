// Greys out a button and stops it reacting, or brings it back; every window uses it for buttons
// the player cannot afford. Keeps the picture's transparency; changes nothing else.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/NodeLink.h"

namespace stall {

class ButtonController : public Component, public Configurable {
 public:
  // The button it controls (layout); the one on this node when not set.
  Button* button = nullptr;

  // Picture colour (0.5, 0.5, 0.5) with its alpha kept; presses are ignored.
  void DisableButton();
  // Picture colour (1, 1, 1) with its alpha kept; presses work again.
  void EnableButton();

  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void SetLook(float shade, bool interactable);
  NodeLink buttonLink_;
};

}  // namespace stall

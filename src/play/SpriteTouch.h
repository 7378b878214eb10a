// Fires scene-configured actions when a finger taps inside this object's sprite.
// Must not look at the user interface or at touch colliders: it is a plain sprite hit test.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Math.h"

namespace stall {

class Sprite;

class SpriteTouch : public Component, public Configurable {
 public:
  // Action names of the scene's registry, called in order on a tap ("onTouchEvent" in the layout).
  std::vector<std::string> onTouchEvent;
  Sprite* renderer = nullptr;

  void Configure(const LayoutContext& layout) override;
  std::unique_ptr<Component> Clone() const override;
  void Awake() override;
  void Update(float frameDelta) override;

  // The finger's world position lies strictly inside the sprite's bounds: run the actions.
  void HandleFingerTap(Vec2 world);
};

}  // namespace stall

// Fits the world camera to a 16:9 picture with bars where the screen's shape differs.
// Touches only the camera's viewport, never its size or position.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace stall {

class CameraRatioFixer : public Component {
 public:
  static constexpr Vec2 TARGET_ASPECT{16.0f, 9.0f};

  // Sets the viewport for a screen of the given pixels: bars above and below on a narrower
  // screen, left and right on a wider one, none at exactly 16:9.
  static void FixRatio(Camera& camera, Vec2 screen);

  // Fits the scene's camera to the engine's screen before anything is drawn.
  void Awake() override;
  // Fits again when the window changes shape (a desktop resize, a phone turned).
  void Update(float frameDelta) override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<CameraRatioFixer>(); }

 private:
  Vec2 fittedScreen_;
};

}  // namespace stall

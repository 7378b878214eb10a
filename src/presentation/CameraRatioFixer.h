// Fits the world camera to the screen: a wider screen than 16:9 sees more scenery at the sides (the stage
// art is drawn wide for it, up to 64:27, a little past 21:9); a narrower one keeps the 16:9 width with bars
// above and below, and a wider one than the art bars at the sides.
// Touches only the camera's viewport, never its size or position.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace stall {

class CameraRatioFixer : public Component {
 public:
  static constexpr Vec2 TARGET_ASPECT{16.0f, 9.0f};
  // The stage backgrounds are 25.6 x 10.8 world units.
  static constexpr Vec2 WIDEST_ASPECT{64.0f, 27.0f};

  // Sets the viewport for a screen of the given pixels: the whole screen from 16:9 to 64:27, bars above
  // and below on a narrower one, left and right on a wider one.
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

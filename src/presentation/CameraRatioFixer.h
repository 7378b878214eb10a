// Fits the world camera to the screen: a wider screen than 16:9 sees more scenery at the sides, a narrower
// one (a tablet) more above and below; the stage art is drawn for both, from 4:3 to 64:27 (a little past
// 21:9). Past those the art ends, so the camera bars the rest.
// Touches only the camera's viewport and half-height, never its position.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace stall {

class CameraRatioFixer : public Component {
 public:
  static constexpr Vec2 TARGET_ASPECT{16.0f, 9.0f};
  // The stage backgrounds are 25.6 x 14.4 world units: the 16:9 view (19.2 x 10.8) with margins round it.
  static constexpr Vec2 WIDEST_ASPECT{64.0f, 27.0f};
  static constexpr Vec2 TALLEST_ASPECT{4.0f, 3.0f};
  // The camera's half-height from 16:9 up; a narrower screen keeps the 16:9 width instead.
  static constexpr float TARGET_HALF_HEIGHT = 5.4f;

  // Sets the viewport and half-height for a screen of the given pixels: the whole screen from 4:3 to
  // 64:27 with the 16:9 view's width or height kept, bars above and below on a narrower one, left and
  // right on a wider one.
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

// Scales a user-interface tree laid out at the reference resolution to the screen.
// match 0 follows the screen width, 1 the height, values between blend them logarithmically.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace stall {

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.0f;
  // The canvas keeps inside the screen's safe area, so what is anchored to its edges clears a notch.
  bool fitSafeArea = false;

  // Screen pixels per reference pixel.
  float ScaleFactor(Vec2 screen) const;
  // The canvas size in reference pixels for this screen.
  Vec2 CanvasSize(Vec2 screen) const;
  // The canvas rectangle in reference pixels, centred on the screen's centre, y up; inset by the
  // safe area (screen pixels) when fitSafeArea is on.
  Rect CanvasRect(Vec2 screen, Insets safeArea) const;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasScaler>(*this); }
};

}  // namespace stall

// The orthographic world camera: size is the half-height in world units; the viewport is the
// part of the screen it draws into, in fractions of the screen (0..1, y from the top).
#pragma once

#include "engine/Math.h"

namespace stall {

class Camera {
 public:
  float orthographicSize = 5.4f;
  Vec3 position;
  Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
  Color background{0.08f, 0.06f, 0.12f, 1.0f};

  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 ScreenSize() const { return screen_; }
  // Width over height of the drawn area.
  float Aspect() const;
  // The view in world units: (2 * size * aspect, 2 * size).
  Vec2 ViewSize() const;
  // The viewport in screen pixels, y from the top.
  Rect PixelViewport() const;
  // Screen pixels (y from the top) to world units and back.
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // Pixels per world unit on screen.
  float PixelsPerUnit() const;

 private:
  Vec2 screen_{1920.0f, 1080.0f};
};

}  // namespace stall

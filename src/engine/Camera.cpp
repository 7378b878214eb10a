/*
 * Converts between screen pixels and world units around the centre of the viewport's pixel
 * rectangle, using one scale, taken from its height, for both axes.
 */
#include "engine/Camera.h"

namespace stall {

Rect Camera::PixelViewport() const {
  return {viewport.x * screen_.x, viewport.y * screen_.y, viewport.w * screen_.x, viewport.h * screen_.y};
}

float Camera::Aspect() const {
  const Rect px = PixelViewport();
  // A viewport without height counts as square, avoiding a division by zero.
  return px.h > 0.0f ? px.w / px.h : 1.0f;
}

Vec2 Camera::ViewSize() const {
  const float h = 2.0f * orthographicSize;
  return {h * Aspect(), h};
}

float Camera::PixelsPerUnit() const {
  const Rect px = PixelViewport();
  return px.h / (2.0f * orthographicSize);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  const Rect px = PixelViewport();
  const float ppu = PixelsPerUnit();
  const Vec2 center = px.Center();
  // Screen y grows downwards, hence the minus: at 100 pixels per unit, 50 pixels below centre is
  // position.y - 0.5.
  return {position.x + (screen.x - center.x) / ppu, position.y - (screen.y - center.y) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  const Rect px = PixelViewport();
  const float ppu = PixelsPerUnit();
  const Vec2 center = px.Center();
  return {center.x + (world.x - position.x) * ppu, center.y - (world.y - position.y) * ppu};
}

}  // namespace stall

/*
 * Awake fits the scene's camera once and remembers the screen size; Update compares sizes each
 * frame and refits only after a change. The fitting itself is static and depends only on its
 * arguments.
 */
#include "presentation/CameraRatioFixer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace stall {

void CameraRatioFixer::FixRatio(Camera& camera, Vec2 screen) {
  // Written as a negated test so that NaN sizes are turned away too, before the divisions below.
  if (!(screen.x > 0.0f && screen.y > 0.0f)) {
    Log::Warning("CameraRatioFixer: screen size is not positive; the camera keeps the whole screen");
    camera.viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    return;
  }
  const float aspect = screen.x / screen.y;
  const float target = TARGET_ASPECT.x / TARGET_ASPECT.y;
  const float widest = WIDEST_ASPECT.x / WIDEST_ASPECT.y;
  const float tallest = TALLEST_ASPECT.x / TALLEST_ASPECT.y;
  const float targetHalfWidth = TARGET_HALF_HEIGHT * target;
  camera.orthographicSize = TARGET_HALF_HEIGHT;
  camera.viewport = {0.0f, 0.0f, 1.0f, 1.0f};
  // A 1000 x 1000 screen has aspect 1, so h = 0.75, the bars take 0.125 each, and the half-height
  // is 9.6 / (4/3) = 7.2.
  if (aspect < tallest) {
    const float h = aspect / tallest;
    camera.viewport = {0.0f, (1.0f - h) / 2.0f, 1.0f, h};
    camera.orthographicSize = targetHalfWidth / tallest;
  } else if (aspect < target) {
    // At 16:10 the half-height becomes 9.6 / 1.6 = 6, which keeps the half-width at 9.6.
    camera.orthographicSize = targetHalfWidth / aspect;
  } else if (aspect > widest) {
    // At 32:9, w = 2/3, leaving a bar of 1/6 on each side.
    const float w = widest / aspect;
    camera.viewport = {(1.0f - w) / 2.0f, 0.0f, w, 1.0f};
  }
}

void CameraRatioFixer::Awake() {
  if (Scene* scene = GetScene()) {
    fittedScreen_ = GetEngine()->ScreenSize();
    FixRatio(scene->MainCamera(), fittedScreen_);
  }
}

void CameraRatioFixer::Update(float) {
  const Vec2 screen = GetEngine()->ScreenSize();
  if (screen.x == fittedScreen_.x && screen.y == fittedScreen_.y) return;
  fittedScreen_ = screen;
  FixRatio(GetScene()->MainCamera(), screen);
}

}  // namespace stall

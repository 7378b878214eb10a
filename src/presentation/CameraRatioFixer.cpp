#include "presentation/CameraRatioFixer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace stall {

void CameraRatioFixer::FixRatio(Camera& camera, Vec2 screen) {
  if (!(screen.x > 0.0f && screen.y > 0.0f)) {
    Log::Warning("CameraRatioFixer: screen size is not positive; the camera keeps the whole screen");
    camera.viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    return;
  }
  const float aspect = screen.x / screen.y;
  const float narrowest = TARGET_ASPECT.x / TARGET_ASPECT.y;
  const float widest = WIDEST_ASPECT.x / WIDEST_ASPECT.y;
  if (aspect < narrowest) {
    const float h = aspect / narrowest;
    camera.viewport = {0.0f, (1.0f - h) / 2.0f, 1.0f, h};
  } else if (aspect > widest) {
    const float w = widest / aspect;
    camera.viewport = {(1.0f - w) / 2.0f, 0.0f, w, 1.0f};
  } else {
    camera.viewport = {0.0f, 0.0f, 1.0f, 1.0f};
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

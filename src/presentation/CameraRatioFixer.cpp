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
  const float target = TARGET_ASPECT.x / TARGET_ASPECT.y;
  const float k = (screen.x / screen.y) / target;
  if (k < 1.0f) {
    camera.viewport = {0.0f, (1.0f - k) / 2.0f, 1.0f, k};
  } else {
    const float width = 1.0f / k;
    camera.viewport = {(1.0f - width) / 2.0f, 0.0f, width, 1.0f};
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

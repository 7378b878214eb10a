/*
 * Update compares the screen with the size last matched and calls Match only when they differ;
 * Match records that size and writes the scaler.
 */
#include "presentation/CanvasRatioEditor.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/CanvasScaler.h"

namespace stall {

float CanvasRatioEditor::MatchFor(Vec2 screen) {
  if (!(screen.y > 0.0f)) return 0.0f;
  // 16:9 is about 1.78 and matches the width; 18:9 is 2 and matches the height.
  return screen.x / screen.y >= HEIGHT_MATCH_RATIO ? 1.0f : 0.0f;
}

void CanvasRatioEditor::Awake() {
  if (!GetNode()->GetComponent<CanvasScaler>()) {
    Log::Warning("CanvasRatioEditor on " + GetNode()->Path() + ": no CanvasScaler on this node");
    return;
  }
  Match();
}

void CanvasRatioEditor::Update(float) {
  const Vec2 screen = GetEngine()->ScreenSize();
  if (screen.x != matchedScreen_.x || screen.y != matchedScreen_.y) Match();
}

void CanvasRatioEditor::Match() {
  auto* scaler = GetNode()->GetComponent<CanvasScaler>();
  // Returns before the size is recorded, so a scaler added later is still matched by a following
  // Update.
  if (!scaler) return;
  matchedScreen_ = GetEngine()->ScreenSize();
  scaler->matchWidthOrHeight = MatchFor(matchedScreen_);
}

}  // namespace stall

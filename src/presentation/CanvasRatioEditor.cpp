#include "presentation/CanvasRatioEditor.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/CanvasScaler.h"

namespace stall {

float CanvasRatioEditor::MatchFor(Vec2 screen) {
  if (!(screen.y > 0.0f)) return 0.0f;
  return screen.x / screen.y >= HEIGHT_MATCH_RATIO ? 1.0f : 0.0f;
}

void CanvasRatioEditor::Awake() {
  auto* scaler = GetNode()->GetComponent<CanvasScaler>();
  if (!scaler) {
    Log::Warning("CanvasRatioEditor on " + GetNode()->Path() + ": no CanvasScaler on this node");
    return;
  }
  scaler->matchWidthOrHeight = MatchFor(GetEngine()->ScreenSize());
}

}  // namespace stall

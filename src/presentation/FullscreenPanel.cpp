/*
 * Awake settles which fitter to drive, from a clone's link or this node, and Update then writes
 * the screen's ratio to it. Without a fitter, Update does nothing.
 */
#include "presentation/FullscreenPanel.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace stall {

void FullscreenPanel::Configure(const LayoutContext& layout) { fit = layout.OptionalComponentRef<AspectFitter>("fit"); }

void FullscreenPanel::Awake() {
  if (fitLink_.IsSet()) {
    Node* node = fitLink_.Resolve(*GetNode());
    fit = node ? node->GetComponent<AspectFitter>() : nullptr;
  }
  if (!fit) fit = GetNode()->GetComponent<AspectFitter>();
}

void FullscreenPanel::Update(float) {
  const Vec2 screen = GetEngine()->ScreenSize();
  // A screen height of zero would divide by zero, so the fitter keeps its last ratio until the
  // height is positive.
  if (fit && screen.y > 0.0f) fit->aspectRatio = screen.x / screen.y;
}

std::unique_ptr<Component> FullscreenPanel::Clone() const {
  auto copy = std::make_unique<FullscreenPanel>();
  copy->fitLink_ = NodeLink::Of(*GetNode(), fit ? fit->GetNode() : nullptr);
  return copy;
}

}  // namespace stall

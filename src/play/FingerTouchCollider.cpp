#include "play/FingerTouchCollider.h"

#include "engine/Node.h"
#include "play/FingerTouchController.h"

namespace stall {

void FingerTouchCollider::Configure(const LayoutContext& layout) { boxCollider = layout.OptionalNodeRef("boxCollider"); }

std::unique_ptr<Component> FingerTouchCollider::Clone() const {
  // Listeners and a box inside the template would point into the template: the copy uses its own node.
  return std::make_unique<FingerTouchCollider>();
}

Rect FingerTouchCollider::WorldBox() const {
  const Node* box = boxCollider ? boxCollider : GetNode();
  return box ? box->WorldBounds() : Rect{};
}

void FingerTouchCollider::InvokeOnTap(Vec3 pos) { OnTap.Invoke(GetNode(), pos); }
void FingerTouchCollider::InvokeOnTouchDown(Vec3 pos) { OnTouchDown.Invoke(GetNode(), pos); }
void FingerTouchCollider::InvokeOnTouchUp(Vec3 pos) { OnTouchUp.Invoke(GetNode(), pos); }

void FingerTouchCollider::OnEnable() { FingerTouchController::AddTouchCollider(this); }
void FingerTouchCollider::OnDisable() { FingerTouchController::RemoveTouchCollider(this); }
// A destroyed node is disabled first; removing again is harmless and covers a node destroyed
// while it was never enabled.
void FingerTouchCollider::OnDestroy() { FingerTouchController::RemoveTouchCollider(this); }

}  // namespace stall

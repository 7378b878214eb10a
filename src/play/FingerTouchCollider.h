// A touchable box on a scene object. While enabled it sits in the program-wide registry of
// FingerTouchController, so a finger over it raises this collider's events instead of the
// screen-wide ones. Must not look at fingers itself: the controller decides who was hit.
#pragma once

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/LayoutContext.h"
#include "engine/Math.h"

namespace stall {

class FingerTouchCollider : public Component, public Configurable {
 public:
  // Listeners receive the object that carries the collider and the world position.
  Event<Node*, Vec3> OnTap;
  Event<Node*, Vec3> OnTouchDown;
  Event<Node*, Vec3> OnTouchUp;
  // The touchable area: this node's world bounds unless the layout names another node.
  Node* boxCollider = nullptr;

  // Layout key "boxCollider" (optional node path).
  void Configure(const LayoutContext& layout) override;
  std::unique_ptr<Component> Clone() const override;

  // The box in world space; the carrier's bounds when no box node is set.
  Rect WorldBox() const;

  void InvokeOnTap(Vec3 pos);
  void InvokeOnTouchDown(Vec3 pos);
  void InvokeOnTouchUp(Vec3 pos);

  // Joins the registry at the end each time it is enabled; leaves it when disabled or destroyed.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace stall

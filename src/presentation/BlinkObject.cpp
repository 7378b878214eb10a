/*
 * Start launches one routine that waits, flips the target and loops. A clone gets its interval at
 * once but its target only as a link, which Awake turns into a node, so Awake has to run before
 * the first flip.
 */
#include "presentation/BlinkObject.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace stall {

void BlinkObject::Configure(const LayoutContext& layout) {
  target = layout.OptionalNodeRef("target");
  interval = layout.Float("interval", interval);
}

void BlinkObject::Awake() {
  if (targetLink_.IsSet()) target = targetLink_.Resolve(*GetNode());
}

void BlinkObject::Start() { GetNode()->StartRoutine(BlinkRoutine()); }

Routine BlinkObject::BlinkRoutine() {
  while (GetNode()->IsActiveInHierarchy()) {
    co_await WaitSeconds{interval};
    // Reduced motion: no flashing; the target stays shown.
    const Engine* engine = GetEngine();
    // Works from the target's current flag, so if other code changed it during the wait, this flip
    // reverses that change.
    if (target) target->SetActive((engine && engine->ReducedMotion()) || !target->IsActiveSelf());
  }
}

std::unique_ptr<Component> BlinkObject::Clone() const {
  auto copy = std::make_unique<BlinkObject>();
  copy->interval = interval;
  copy->targetLink_ = NodeLink::Of(*GetNode(), target);
  return copy;
}

}  // namespace stall

/*
 * Takes the engine's finger events of a frame, finds the collider under each finger and raises
 * either that collider's event or the screen-wide one. The collider registry and the screen events
 * are static, while the interface flag and the last handled frame belong to each controller. A
 * touch-down sets the flag that the later release and tap obey, so events must be handled in input
 * order.
 */
#include "play/FingerTouchController.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "play/FingerTouchCollider.h"

namespace stall {

namespace {

// Edges do not count: a box with x 2 and w 4 accepts 2.1 to 5.9 but neither 2 nor 6, and a box of
// zero width or height accepts nothing.
bool StrictlyInside(const Rect& box, Vec3 p) {
  return box.x < p.x && p.x < box.x + box.w && box.y < p.y && p.y < box.y + box.h;
}

}  // namespace

void FingerTouchController::AddTouchCollider(FingerTouchCollider* collider) { fingerTouchColliders.push_back(collider); }

// Adding does not check for duplicates and this drops one entry, so each add needs its own
// removal. Erasing keeps the order of the rest, which settles ties in depth.
void FingerTouchController::RemoveTouchCollider(FingerTouchCollider* collider) {
  auto it = std::find(fingerTouchColliders.begin(), fingerTouchColliders.end(), collider);
  if (it != fingerTouchColliders.end()) fingerTouchColliders.erase(it);
}

FingerTouchCollider* FingerTouchController::GetTouchedCollider(Vec3 position) {
  FingerTouchCollider* best = nullptr;
  float bestZ = 0.0f;
  for (FingerTouchCollider* collider : fingerTouchColliders) {
    if (!StrictlyInside(collider->WorldBox(), position)) continue;
    const float z = collider->GetNode()->WorldPosition().z;
    // Strictly smaller only, so the earlier registered collider keeps a tie.
    if (!best || z < bestZ) {
      best = collider;
      bestZ = z;
    }
  }
  return best;
}

TouchInfo FingerTouchController::GetTouchInfo(const FingerEvent& finger) {
  TouchInfo info;
  info.touchPosition = Vec3{finger.world.x, finger.world.y, 0.0f};
  info.touchCollider = GetTouchedCollider(info.touchPosition);
  return info;
}

void FingerTouchController::HandleFingerTouchDown(const FingerEvent& finger) {
  const TouchInfo info = GetTouchInfo(finger);
  isOverGui = finger.overUI;
  if (isOverGui) return;
  if (info.touchCollider) {
    info.touchCollider->InvokeOnTouchDown(info.touchPosition);
  } else {
    OnScreenTouchDown.Invoke(info.touchPosition);
  }
}

void FingerTouchController::HandleFingerTouchUp(const FingerEvent& finger) {
  // The collider is looked up again at the release position, so a finger pressed on one collider
  // and let go over another sends the release to the second.
  const TouchInfo info = GetTouchInfo(finger);
  // One flag for all fingers: the latest touch-down decides, whichever finger this is.
  if (isOverGui) return;
  if (info.touchCollider) {
    info.touchCollider->InvokeOnTouchUp(info.touchPosition);
  } else {
    OnScreenTouchUp.Invoke(info.touchPosition);
  }
}

void FingerTouchController::HandleFingerTap(const FingerEvent& finger) {
  const TouchInfo info = GetTouchInfo(finger);
  if (isOverGui) return;
  if (info.touchCollider) {
    info.touchCollider->InvokeOnTap(info.touchPosition);
  } else {
    OnScreenTap.Invoke(info.touchPosition);
  }
}

void FingerTouchController::DispatchFrameEvents() {
  Engine* engine = GetEngine();
  if (!engine) return;
  const std::uint64_t frame = engine->Clock().frame;
  if (frame == dispatchedFrame_) return;
  // Marked before any handler runs, so a handler that calls back in here returns at once instead
  // of dispatching the same events again.
  dispatchedFrame_ = frame;
  // A handler may load a scene or push input; the frame's event list itself stays put.
  const std::vector<FingerEvent>& events = engine->GetInput().Events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const FingerEvent& finger = events[i];
    // A failing listener loses its own touch only, not the other fingers of the frame.
    try {
      if (finger.phase == PointerPhase::Down) {
        HandleFingerTouchDown(finger);
      } else if (finger.phase == PointerPhase::Up) {
        HandleFingerTouchUp(finger);
        // The tap follows the release of the same finger, and is skipped if a release listener
        // throws.
        if (finger.tapped) HandleFingerTap(finger);
      }
    } catch (const std::exception& e) {
      engine->ReportError(std::string("touch handler failed: ") + e.what());
    }
  }
}

void FingerTouchController::Configure(const LayoutContext& /*layout*/) {}

void FingerTouchController::Update(float /*frameDelta*/) { DispatchFrameEvents(); }

}  // namespace stall

// Turns this frame's finger events into game events: the front-most registered touch collider
// under a finger gets its own event, otherwise the screen-wide events fire. Touches that begin
// over the user interface are dropped here; buttons and windows handle themselves.
// Must not keep fingers between frames: the engine's input already does.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Input.h"
#include "engine/LayoutContext.h"
#include "engine/Math.h"

namespace stall {

class FingerTouchCollider;

struct TouchInfo {
  Vec3 touchPosition;
  FingerTouchCollider* touchCollider = nullptr;
};

class FingerTouchController : public Component, public Configurable {
 public:
  // Whether the most recent touch-down of any finger began over a user-interface element.
  bool isOverGui = false;

  // The registry of enabled colliders, in registration order; shared by every scene.
  static inline std::vector<FingerTouchCollider*> fingerTouchColliders;
  // Screen-wide events for fingers that hit no collider; shared by every scene.
  static inline Event<Vec3> OnScreenTap;
  static inline Event<Vec3> OnScreenTouchDown;
  static inline Event<Vec3> OnScreenTouchUp;

  static void AddTouchCollider(FingerTouchCollider* collider);
  // Removes the first occurrence; an absent collider is ignored.
  static void RemoveTouchCollider(FingerTouchCollider* collider);

  // The front-most collider strictly containing the position in x and y (smallest world z;
  // the earlier registered on a tie), or null.
  static FingerTouchCollider* GetTouchedCollider(Vec3 position);
  static TouchInfo GetTouchInfo(const FingerEvent& finger);

  void HandleFingerTouchDown(const FingerEvent& finger);
  void HandleFingerTouchUp(const FingerEvent& finger);
  void HandleFingerTap(const FingerEvent& finger);

  // Hands this frame's finger events to the handlers once; later calls in the same frame do
  // nothing. Objects whose frame work depends on touches call it first, so the order of the
  // scene tree does not matter.
  void DispatchFrameEvents();

  // No settings; present so layouts can place it like every other scene object.
  void Configure(const LayoutContext& layout) override;
  void Update(float frameDelta) override;

 private:
  std::uint64_t dispatchedFrame_ = 0;
};

}  // namespace stall

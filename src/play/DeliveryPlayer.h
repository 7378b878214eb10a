// Walks a delivery character across the screen: in from the left edge with its animation paused,
// a 2-second stop just past waitX, out at the right edge walking, and back a minute later.
// Positions are the node's own; its parent is expected at the origin, unscaled (the stage-6 root).
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace stall {

class Animator;

class DeliveryPlayer : public Component, public Configurable {
 public:
  static constexpr float FIRST_WAIT = 1.0f;
  static constexpr float STOP_TIME = 2.0f;
  static constexpr float STEP_TIME = 0.03f;
  static constexpr float AWAY_TIME = 60.0f;

  // World units per step of STEP_TIME (layout).
  float speed = 0.1f;
  Vec3 startPos;
  Vec3 endPos;
  // Where the walker stops once on its way in.
  float waitX = -6.510001f;
  bool waitDone = false;
  Animator* animator = nullptr;

  // One more walking routine.
  void Play();

  // Key: speed.
  void Configure(const LayoutContext& layout) override;
  // Pauses the animation, places the walker just off the left edge and starts walking.
  void Start() override;
  // The speed only.
  std::unique_ptr<Component> Clone() const override;

 private:
  Routine PlayRoutine();
  void PauseAnimation();
  void ResumeAnimation();
};

}  // namespace stall

// The attacker of the guard stages: hidden until an attack comes, then shown until the outcome
// has played. Only plays triggers, shows, hides and waits.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace stall {

class Animator;

class AttackerCharacterController : public Component, public Configurable {
 public:
  Node* attackerCharacterTemplate = nullptr;  // layout
  Node* attackerCharacter = nullptr;
  Animator* attackerCharacterAnimator = nullptr;

  // Creates the attacker under this node, hidden. Without a template nothing is ever shown.
  void Init();
  // Shows the attacker.
  void PlayAttackTime();
  // "AvoidFail"; after animTime "Normal" and hidden again.
  void PlayAvoidFail(float animTime);
  // Hidden again after time; no trigger.
  void PlayAvoidSuccess(float time);
  // Gone at once, whatever was playing: the attack was called off.
  void Withdraw();

  // Key: attackerCharacterTemplate (optional).
  void Configure(const LayoutContext& layout) override;

 private:
  Routine PlayAvoidFailRoutine(float animTime);
  Routine PlayAvoidSuccessRoutine(float time);
  void StartOutcome(Routine routine);
  void Hide();
  RoutineId outcomeRoutine_ = 0;
};

}  // namespace stall

/*
 * Shows a copy of the attacker's template when an attack comes and hides it again after the
 * outcome. Init makes the copy, PlayAttackTime shows it, and each outcome runs as a timed routine
 * that ends by hiding it. Withdraw cuts that short. Without a template nothing is created and the
 * calls show nothing.
 */
#include "play/AttackerCharacterController.h"

#include "engine/Animator.h"

namespace stall {

void AttackerCharacterController::Init() {
  if (!attackerCharacterTemplate) return;
  // A repeated Init replaces the old copy, so there are never two under this node.
  if (attackerCharacter) attackerCharacter->Destroy();
  attackerCharacter = Instantiate(*attackerCharacterTemplate, GetNode());
  attackerCharacterAnimator = attackerCharacter->GetComponentInChildren<Animator>();
  attackerCharacter->Hide();
}

void AttackerCharacterController::PlayAttackTime() {
  if (attackerCharacter) attackerCharacter->Show();
}

void AttackerCharacterController::PlayAvoidFail(float animTime) { StartOutcome(PlayAvoidFailRoutine(animTime)); }

void AttackerCharacterController::PlayAvoidSuccess(float time) { StartOutcome(PlayAvoidSuccessRoutine(time)); }

void AttackerCharacterController::Withdraw() {
  GetNode()->StopRoutine(outcomeRoutine_);
  Hide();
}

Routine AttackerCharacterController::PlayAvoidFailRoutine(float animTime) {
  if (attackerCharacterAnimator) attackerCharacterAnimator->SetTrigger("AvoidFail");
  co_await WaitSeconds{animTime};
  if (attackerCharacterAnimator) attackerCharacterAnimator->SetTrigger("Normal");
  Hide();
}

Routine AttackerCharacterController::PlayAvoidSuccessRoutine(float time) {
  co_await WaitSeconds{time};
  Hide();
}

void AttackerCharacterController::StartOutcome(Routine routine) {
  // An earlier outcome still waiting would otherwise hide the character in the middle of the new
  // one.
  GetNode()->StopRoutine(outcomeRoutine_);
  outcomeRoutine_ = GetNode()->StartRoutine(std::move(routine));
}

void AttackerCharacterController::Hide() {
  if (attackerCharacter) attackerCharacter->Hide();
}

void AttackerCharacterController::Configure(const LayoutContext& layout) {
  attackerCharacterTemplate = layout.OptionalNodeRef("attackerCharacterTemplate");
}

}  // namespace stall

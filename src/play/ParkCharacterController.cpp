/*
 * Puts the stage's character under this node and drives its animator by trigger names. Configure
 * supplies the templates and Init makes the copy; until then, or with no templates, the animator
 * is null and triggers do nothing. An attack outcome is a routine that sets its trigger, waits and
 * goes back to "ClickerDown", and outcomeRoutine_ remembers it so that the next outcome can
 * replace it.
 */
#include "play/ParkCharacterController.h"

#include <stdexcept>

#include "engine/Animator.h"
#include "engine/text/Format.h"

namespace stall {

void ParkCharacterController::Init(std::int32_t stage) {
  stageId = stage;
  if (stageParkCharacterTemplates.empty()) return;
  // Stages count from 1: with 6 templates, stage 6 takes entry 5, while 0 and 7 throw.
  if (stageId < 1 || static_cast<std::size_t>(stageId) > stageParkCharacterTemplates.size()) {
    throw std::runtime_error(Format("ParkCharacterController: no stageParkCharacterTemplates entry for stage {0} "
                                    "(the layout lists {1})",
                                    {stageId, static_cast<std::int64_t>(stageParkCharacterTemplates.size())}));
  }
  // Comes after the check, so a throw leaves the former character standing, and a repeated Init
  // does not add a second one.
  if (parkCharacter) parkCharacter->Destroy();
  parkCharacter = Instantiate(*stageParkCharacterTemplates[static_cast<std::size_t>(stageId - 1)], GetNode());
  parkCharacter->Show();
  parkCharacterAnimator = parkCharacter->GetComponentInChildren<Animator>();
}

void ParkCharacterController::PlayClickerDown() { Trigger("ClickerDown"); }

void ParkCharacterController::PlayClickerUp() { Trigger("ClickerUp"); }

void ParkCharacterController::PlayAvoidFail(float animTime) { StartOutcome(PlayAvoidFailRoutine(animTime)); }

void ParkCharacterController::PlayAvoidSuccess(float time) { StartOutcome(PlayAvoidSuccessRoutine(time)); }

Routine ParkCharacterController::PlayAvoidFailRoutine(float animTime) {
  Trigger("AvoidFail");
  co_await WaitSeconds{animTime};
  Trigger("ClickerDown");
}

Routine ParkCharacterController::PlayAvoidSuccessRoutine(float time) {
  Trigger("AvoidSuccess");
  co_await WaitSeconds{time};
  Trigger("ClickerDown");
}

// Press and release triggers do not pass through here, so they leave a waiting outcome running and
// its closing "ClickerDown" still comes.
void ParkCharacterController::StartOutcome(Routine routine) {
  GetNode()->StopRoutine(outcomeRoutine_);
  outcomeRoutine_ = GetNode()->StartRoutine(std::move(routine));
}

void ParkCharacterController::Trigger(const char* trigger) {
  if (parkCharacterAnimator) parkCharacterAnimator->SetTrigger(trigger);
}

void ParkCharacterController::Configure(const LayoutContext& layout) {
  if (layout.Has("stageParkCharacterTemplates")) {
    stageParkCharacterTemplates = layout.NodeList("stageParkCharacterTemplates");
  }
}

}  // namespace stall

// The streamer, the stage's main character: created from its stage's template, it answers every
// counted press and release and acts out the outcome of each attack. Only plays triggers and waits.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace stall {

class Animator;

class ParkCharacterController : public Component, public Configurable {
 public:
  // The streamer of each stage, index stageId - 1 (layout).
  std::vector<Node*> stageParkCharacterTemplates;
  Node* parkCharacter = nullptr;
  Animator* parkCharacterAnimator = nullptr;
  std::int32_t stageId = 0;

  // Creates this stage's streamer under this node; throws naming the stage when the layout has
  // no template for it (none at all is allowed: nothing is shown then).
  void Init(std::int32_t stageId);
  // Trigger "ClickerDown".
  void PlayClickerDown();
  // Trigger "ClickerUp".
  void PlayClickerUp();
  // "AvoidFail", then "ClickerDown" after animTime.
  void PlayAvoidFail(float animTime);
  // "AvoidSuccess", then "ClickerDown" after time.
  void PlayAvoidSuccess(float time);

  // Key: stageParkCharacterTemplates (optional).
  void Configure(const LayoutContext& layout) override;

 private:
  Routine PlayAvoidFailRoutine(float animTime);
  Routine PlayAvoidSuccessRoutine(float time);
  void Trigger(const char* trigger);
  // An outcome replaces the one still playing, so an old wait cannot end the new animation.
  void StartOutcome(Routine routine);
  RoutineId outcomeRoutine_ = 0;
};

}  // namespace stall

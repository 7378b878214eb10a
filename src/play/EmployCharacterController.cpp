/*
 * Places the stage's employee under this node and plays its animations, balloon and taps. Init
 * chooses a template by stage id, makes the employee from it and finds the parts that the Play
 * methods act on. Taps go from the employee's colliders to the action controller. The avoid
 * animation and the balloon have separate routine ids, so restarting one leaves the other running.
 */
#include "play/EmployCharacterController.h"

#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/Delegate.h"
#include "engine/Log.h"
#include "play/FingerTouchCollider.h"
#include "play/GameActionController.h"

namespace stall {

namespace {

// Visits the node first and then its children in order, at any depth.
void CollectColliders(Node& node, std::vector<FingerTouchCollider*>& out) {
  if (auto* collider = node.GetComponent<FingerTouchCollider>()) out.push_back(collider);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectColliders(*node.Child(i), out);
}

}  // namespace

void EmployCharacterController::Init(GameController* controller, GameActionController* actions) {
  gameController = controller;
  actionController = actions;
  stageId = controller ? controller->stageId : 0;
  // Stage ids count from 1 and the list from 0, so stage 3 uses entry 2. An id beyond the list or
  // a null entry means the stage has no employee.
  const bool hasTemplate =
      stageId >= 1 && static_cast<std::size_t>(stageId) <= employTemplates.size() && employTemplates[stageId - 1];
  // A null controller gives stage id 0 and ends here, so the code below can use controller without
  // a check.
  if (!hasTemplate) return;

  // A repeated Init replaces the earlier employee instead of adding a second one.
  if (employCharacter_) employCharacter_->Destroy();
  employCharacter_ = Instantiate(*employTemplates[static_cast<std::size_t>(stageId - 1)], GetNode());
  employCharacter_->Show();
  employAnimator = employCharacter_->GetComponentInChildren<Animator>();
  emptyBalloon = employCharacter_->Find(EMPTY_BALLOON_NAME);
  if (emptyBalloon) {
    emptyBalloon->Hide();
  } else {
    Log::Warning("employee " + employCharacter_->Path() + " has no child \"EmptyBalloon\"");
  }
  ListenToTaps(*employCharacter_);
  if (controller->isAutoAvoidMode) PlayNormal();
  else PlayDisabled();
}

void EmployCharacterController::ListenToTaps(Node& employee) {
  if (!actionController) return;
  std::vector<FingerTouchCollider*> colliders;
  // The employee's own collider stands for the whole body; otherwise every collider below it.
  if (auto* own = employee.GetComponent<FingerTouchCollider>()) colliders.push_back(own);
  else CollectColliders(employee, colliders);
  for (FingerTouchCollider* collider : colliders) {
    collider->OnTap.Add(Event<Node*, Vec3>::Listener::Bind<&GameActionController::OnEmployCharTouched>(actionController));
  }
}

void EmployCharacterController::PlayNormal() { Trigger("Normal"); }

void EmployCharacterController::PlayDisabled() { Trigger("Disabled"); }

void EmployCharacterController::PlayAvoid(float animTime) {
  if (!employCharacter_) return;
  // An earlier avoid must be stopped, or its closing "Normal" would cut into the new one. With 2 s
  // animations started at 0 and 1.5 s, the first would end the second at 2 s instead of 3.5 s.
  GetNode()->StopRoutine(avoidRoutine_);
  avoidRoutine_ = GetNode()->StartRoutine(PlayAvoidRoutine(animTime));
}

Routine EmployCharacterController::PlayAvoidRoutine(float animTime) {
  Trigger("Avoid");
  co_await WaitSeconds{animTime};
  Trigger("Normal");
}

void EmployCharacterController::PlayEmptyBalloon() {
  // Restarting gives the balloon its full time from the latest call; otherwise the earlier routine
  // would hide it too soon.
  GetNode()->StopRoutine(balloonRoutine_);
  balloonRoutine_ = GetNode()->StartRoutine(PlayEmptyBalloonRoutine());
}

Routine EmployCharacterController::PlayEmptyBalloonRoutine() {
  if (emptyBalloon) emptyBalloon->Show();
  co_await WaitSeconds{EMPTY_BALLOON_TIME};
  if (emptyBalloon) emptyBalloon->Hide();
  Log::Info("employee: empty balloon done");
}

void EmployCharacterController::Trigger(const char* trigger) {
  if (employAnimator) employAnimator->SetTrigger(trigger);
}

void EmployCharacterController::Configure(const LayoutContext& layout) {
  employTemplates.clear();
  for (const std::string& path : layout.TextList("employTemplates")) {
    if (path.empty()) {
      // An empty path still takes its place in the list, so later stages keep their index: with
      // "a", "", "c", stage 2 has no employee and stage 3 still gets "c".
      employTemplates.push_back(nullptr);
      continue;
    }
    Node* node = layout.Root().Find(path);
    if (!node) layout.Fail("employTemplates", "node " + path + " not found");
    employTemplates.push_back(node);
  }
}

}  // namespace stall

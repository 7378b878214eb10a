// The stage's employee of stages 1 to 5: looks unavailable until hired, then works and dodges
// every attack; below main level 20 a tap on it shows an empty speech balloon for a second.
// Only plays triggers, shows and hides; the rules live in GameController.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace stall {

class Animator;
class GameActionController;
class GameController;

class EmployCharacterController : public Component, public Configurable {
 public:
  static constexpr const char* EMPTY_BALLOON_NAME = "EmptyBalloon";
  static constexpr float EMPTY_BALLOON_TIME = 1.0f;

  // The employee of each stage, index stageId - 1 (layout); an empty entry, or a list that ends
  // before the stage, means the stage has no employee.
  std::vector<Node*> employTemplates;
  Animator* employAnimator = nullptr;
  GameController* gameController = nullptr;
  GameActionController* actionController = nullptr;
  Node* emptyBalloon = nullptr;
  std::int32_t stageId = 0;

  // Creates the stage's employee, hides its balloon, sends its taps to the action controller and
  // shows it working (auto-avoid) or unavailable.
  void Init(GameController* gameController, GameActionController* actionController);
  // Triggers "Normal" / "Disabled" on the employee, if there is one.
  void PlayNormal();
  void PlayDisabled();
  // "Avoid", then "Normal" after animTime.
  void PlayAvoid(float animTime);
  // Shows the balloon for a second; a new call restarts the second.
  void PlayEmptyBalloon();
  // The employee object, or null.
  Node* GetEmployCharacter() const { return employCharacter_; }

  // Key: employTemplates (optional; "" for a stage without an employee).
  void Configure(const LayoutContext& layout) override;

 private:
  Routine PlayAvoidRoutine(float animTime);
  Routine PlayEmptyBalloonRoutine();
  void ListenToTaps(Node& employee);
  void Trigger(const char* trigger);

  Node* employCharacter_ = nullptr;
  RoutineId avoidRoutine_ = 0;
  RoutineId balloonRoutine_ = 0;
};

}  // namespace stall

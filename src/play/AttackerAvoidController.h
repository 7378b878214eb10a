// The attack countdown of stages 1 to 5 and (later) the avoid buttons and their judge.
// Must not change counters or block taps: GameController does that on the outcomes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class GameTimer;
class Label;

class AttackerAvoidController : public Component, public Configurable, public ActionSource {
 public:
  // Layout references.
  GameTimer* gameTimer = nullptr;
  Label* timerLabel = nullptr;

  // Set by Init on attack stages only.
  GameController* gameController = nullptr;
  std::int32_t avoidButtonCount = 0;
  // Countdown length in seconds (the stage's guardTime); read by GameController.
  std::int32_t attackInterval = 0;
  // Whole seconds counted since the countdown started; read by GameController.
  std::int32_t attackTimerTime = 0;

  // On an attack stage stores the controller and the stage's count and interval; elsewhere
  // hides the controls and keeps no controller.
  void Init(GameController* gameController);
  // A new countdown: "attack_timer" on the game timer, one tick a second, attackInterval ticks.
  void StartAttackTimer();
  // One second of the countdown; the time is not used.
  void OnAttackTimerTick(float gameTime);
  // Shows or hides the controls; nothing without a controller or on the last stage.
  void SetUIVisible(bool visible);
  // The label: seconds left, at least two digits.
  void RefreshTimerLabel(std::int32_t time, std::int32_t interval);

  // Keys: gameTimer, timerLabel (optional).
  void Configure(const LayoutContext& layout) override;
  // "StartAttackTimer", "SetUIVisible"; node timerLabel.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;
};

}  // namespace stall

// The attack-avoid game of stages 1 to 5: the countdown on the game timer, the avoid buttons lit
// one after another, and the judge of the player's presses on the engine's fixed step.
// No attack lands or plays out while a window, popup or script covers the playfield or a booster
// runs: the countdown holds, an attack under way is called off, and the countdown goes on with at
// least the warning time left once the playfield is clear.
// Must not change counters or block taps: GameController does that with the outcome it is told.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace stall {

class Animator;
class AvoidButton;
class GameController;
class GameTimer;
class Label;
class SoundPlayer;

class AttackerAvoidController : public Component, public Configurable, public ActionSource {
 public:
  static constexpr const char* ATTACK_TIMER_SCHEDULE = "attack_timer";
  static constexpr float BUTTON_TOUCH_EFF_TIME = 0.5f;
  // The warning lights and sounds of the last seconds; a held countdown resumes with no fewer left.
  static constexpr std::int32_t WARNING_SECONDS = 3;

  // Layout references.
  GameTimer* gameTimer = nullptr;
  Label* timerLabel = nullptr;
  // Warning lights with the triggers "On" and "Off".
  std::vector<Animator*> timerLightAnimators;
  // In button order; the k-th has avoidButtonId k.
  std::vector<AvoidButton*> avoidButtons;
  // Touch effect of each button, same order.
  std::vector<Node*> avoidButtonEffs;
  // Lit and unlit button picture of each stage, index stageId - 1.
  std::vector<std::string> stAvoidButtonImages;
  std::vector<std::string> stAvoidOffButtonImages;
  // Warning sound of the last three seconds.
  SoundPlayer* avoidButtonSoundPlayer = nullptr;
  // The user interface's root: its screen-wide backdrops that take touches (windows, message
  // windows, cut scenes, the sponsor break) and the popups copied under it cover the playfield.
  Node* coverRoot = nullptr;
  // The backdrops found under coverRoot at start.
  std::vector<Node*> playfieldCovers;

  // Set by Init on attack stages only.
  GameController* gameController = nullptr;
  std::int32_t avoidButtonCount = 0;
  // Frame-clock time of each button's last press; 0 means not pressed.
  std::vector<double> avoidButtonClickTimes;
  // Frame-clock time at which the current attack came.
  double avoidStartedTime = 0.0;
  // Countdown length in seconds (the stage's guardTime); read by GameController.
  std::int32_t attackInterval = 0;
  // Whole seconds counted since the countdown started; read by GameController.
  std::int32_t attackTimerTime = 0;
  // The countdown stands still (playfield covered, booster running).
  bool isHeld = false;

  // On an attack stage: keeps the controller, sets the stage's buttons up and draws the countdown
  // (or hides everything in auto-avoid mode). Elsewhere hides every control and keeps no controller.
  void Init(GameController* gameController);
  // StartAttackTimer under its other name.
  void StartGame();
  // A new countdown: "attack_timer" on the game timer, one tick a second, attackInterval ticks.
  void StartAttackTimer();
  // One second of the countdown: label, lights, warning sound, and the attack at zero.
  void OnAttackTimerTick(float gameTime);
  // An attack comes: avoided at once in auto-avoid mode, else the buttons light up and the judge runs.
  void HandleAvoid();
  // A released avoid button: remembers when (a second press overwrites the first) and shows its effect.
  void OnAvoidButtonClick(std::int32_t avoidButtonId);
  // Shows or hides the buttons, lights and label; nothing without a controller or on the last stage.
  void SetUIVisible(bool visible);
  // Tells GameController the attack was avoided.
  void HandleAvoidSuccess();
  // Tells GameController the attack was missed.
  void HandleAvoidFail();
  // An attack whose buttons are up ends as avoided (its judge stops); nothing when none is.
  void EndAttackAsAvoided();
  // True between an attack's coming and its outcome.
  bool IsAttackUnderWay() const { return attackUnderWay_; }
  // A cover is active: one of playfieldCovers, an open popup under coverRoot, or a booster.
  bool IsPlayfieldCovered() const;
  // Collects playfieldCovers: every node under coverRoot as wide and high as the reference screen
  // whose picture takes touches.
  void Start() override;
  // Holds or resumes the countdown as the playfield is covered or clear.
  void Update(float frameDelta) override;
  // The label: seconds left, at least two digits.
  void RefreshTimerLabel(std::int32_t time, std::int32_t interval);
  // Light i is on from attackInterval - L + i seconds; the lights come on one by one.
  void RefreshTimerLights(std::int32_t time);

  // Keys: gameTimer, timerLabel, timerLightAnimators, avoidButtons, avoidButtonEffs,
  // stAvoidButtonImages, stAvoidOffButtonImages, avoidButtonSoundPlayer, coverRoot (all optional).
  void Configure(const LayoutContext& layout) override;
  // "StartAttackTimer", "SetUIVisible", "HandleAvoid", "OnAvoidButtonClick", "HandleAvoidSuccess",
  // "HandleAvoidFail"; node timerLabel.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  Routine TurnAvoidButtonsRoutine();
  Routine HandleAvoidRoutine();
  Routine ShowButtonTouchEffRoutine(std::size_t index);
  // One evaluation of the presses; true when a check failed (each failure is logged).
  // Deadlines and press times are float spans since the attack came, so they keep their
  // precision at any uptime.
  bool CheckAvoidButtons(double now);
  bool AllButtonsPressed() const;
  void SetControlsActive(bool active);
  void TurnButtonsOff();
  double Now() const;
  void Hold();
  void Resume();
  void ScheduleCountdown();
  void CallOffAttack();
  void StopJudging();
  void CollectCovers(Node& node);

  RoutineId turnRoutine_ = 0;
  RoutineId judgeRoutine_ = 0;
  // A countdown is set (running or held), as opposed to an attack, a penalty or a guard pause.
  bool countdownSet_ = false;
  bool attackUnderWay_ = false;
};

}  // namespace stall

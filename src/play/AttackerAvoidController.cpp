/*
 * Runs a countdown in whole seconds, hands the attack to GameController at its end, then lights
 * the buttons and judges the presses until one outcome is reported back. Init() takes the stage's
 * numbers, StartAttackTimer() begins a countdown, and HandleAvoid() starts two routines side by
 * side, one lighting the buttons and one judging. Update() watches for the playfield being covered
 * and moves between Hold() and Resume(). These paths meet in three flags: countdownSet_ (a
 * countdown exists, ticking or not), attackUnderWay_ (an outcome is still owed) and isHeld. A null
 * gameController, as on stages without an attack, turns the countdown and the judge into no-ops.
 */
#include "play/AttackerAvoidController.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/text/Format.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "play/AttackerCharacterController.h"
#include "play/AvoidButton.h"
#include "play/GameActionController.h"
#include "core/Haptics.h"
#include "core/SoundPlayer.h"
#include "engine/widgets/PopupWindow.h"

namespace stall {

namespace {

// The user interface's reference screen: a backdrop at least this big hides the whole playfield.
constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;

// Shortest plain decimal that reads back as the same number ("12.5", not "1.25e+01").
std::string Plain(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

const std::string& SpriteOfStage(const std::vector<std::string>& sprites, std::int32_t stageId, const char* key) {
  // Static, because the function returns a reference that has to outlive the call.
  static const std::string kNone;
  if (stageId < 1 || static_cast<std::size_t>(stageId) > sprites.size()) {
    Log::Error(Format("AttackerAvoidController: {0} has no picture for stage {1} (the layout lists {2})",
                      {key, stageId, static_cast<std::int64_t>(sprites.size())}));
    return kNone;
  }
  // Stage ids count from 1: stage 3 reads index 2.
  return sprites[static_cast<std::size_t>(stageId - 1)];
}

}  // namespace

void AttackerAvoidController::Init(GameController* controller) {
  if (!controller || !controller->stageInfo.isAttackGame()) {
    gameController = nullptr;
    for (AvoidButton* button : avoidButtons) button->GetNode()->Hide();
    for (Animator* light : timerLightAnimators) light->GetNode()->Hide();
    if (timerLabel) timerLabel->GetNode()->Hide();
    return;
  }
  gameController = controller;
  avoidButtonCount = controller->stageInfo.avoidButtonCount;
  attackTimerTime = 0;
  isHeld = false;
  // No countdown exists until StartAttackTimer(), so a Resume() before it schedules nothing.
  countdownSet_ = false;
  attackUnderWay_ = false;
  attackInterval = controller->stageInfo.guardTime;
  // A countdown of 0 would be an endless schedule firing an attack every second.
  if (attackInterval < 1) {
    Log::Warning(Format("stage {0}: guard time {1} is not a countdown; using 1 second",
                        {controller->stageId, attackInterval}));
    attackInterval = 1;
  }
  // One slot for each button the stage asks for, whatever the layout holds. The size of this list
  // is also the upper bound for press ids in OnAvoidButtonClick().
  avoidButtonClickTimes.assign(static_cast<std::size_t>(avoidButtonCount), 0.0);
  if (avoidButtons.size() < static_cast<std::size_t>(avoidButtonCount)) {
    Log::Error(Format("AttackerAvoidController: stage {0} needs {1} avoid buttons, the layout has {2}",
                      {controller->stageId, avoidButtonCount, static_cast<std::int64_t>(avoidButtons.size())}));
  }

  const std::string& onSprite = SpriteOfStage(stAvoidButtonImages, controller->stageId, "stAvoidButtonImages");
  const std::string& offSprite = SpriteOfStage(stAvoidOffButtonImages, controller->stageId, "stAvoidOffButtonImages");
  for (std::size_t i = 0; i < avoidButtons.size(); ++i) {
    AvoidButton* button = avoidButtons[i];
    if (button->avoidButtonId != static_cast<std::int32_t>(i + 1)) {
      Log::Error(Format("AttackerAvoidController: avoid button {0} has id {1}; its presses will count for that id",
                        {static_cast<std::int64_t>(i + 1), button->avoidButtonId}));
    }
    // With a count of 3 and five buttons in the layout, indices 0 to 2 are set up and 3 and 4 are
    // hidden.
    if (i < static_cast<std::size_t>(avoidButtonCount)) {
      button->GetNode()->Show();
      button->Init(onSprite, offSprite, [this](std::int32_t id) { OnAvoidButtonClick(id); });
    } else {
      button->GetNode()->Hide();
    }
  }
  for (Node* eff : avoidButtonEffs) eff->Hide();

  // Has to follow the button loop, which has just shown the stage's buttons.
  if (controller->isAutoAvoidMode) {
    SetUIVisible(false);
  } else {
    RefreshTimerLabel(0, attackInterval);
    RefreshTimerLights(0);
  }
}

void AttackerAvoidController::StartGame() { StartAttackTimer(); }

void AttackerAvoidController::StartAttackTimer() {
  // Stages without an attack game have no countdown.
  if (!gameController) return;
  attackTimerTime = 0;
  avoidButtonClickTimes.assign(static_cast<std::size_t>(avoidButtonCount), 0.0);
  if (!gameController->isAutoAvoidMode) SetUIVisible(true);
  TurnButtonsOff();
  RefreshTimerLabel(0, attackInterval);
  RefreshTimerLights(0);
  if (!gameTimer) {
    Log::Error("AttackerAvoidController: no gameTimer in the layout; the attack countdown cannot run");
    return;
  }
  // Set even while held: nothing is scheduled then, and this flag is what tells Resume() to do it
  // once the playfield is clear.
  countdownSet_ = true;
  if (!isHeld) ScheduleCountdown();
}

void AttackerAvoidController::ScheduleCountdown() {
  // Asks just for the ticks still missing: an interval of 10 with 4 seconds counted gives 6. The
  // floor of 1 keeps a 0, which means endless, from reaching the timer.
  const std::int32_t left = std::max(1, attackInterval - attackTimerTime);
  gameTimer->SetSchedule(ATTACK_TIMER_SCHEDULE, 1.0f, left, [this](float gameTime) { OnAttackTimerTick(gameTime); });
}

void AttackerAvoidController::OnAttackTimerTick(float /*gameTime*/) {
  if (!gameController) return;
  // Covered since this frame's check: the second does not count and the countdown holds.
  if (IsPlayfieldCovered()) {
    Hold();
    return;
  }
  // The schedule fires attackInterval times, so this never passes the interval.
  attackTimerTime = std::min(attackTimerTime + 1, attackInterval);
  RefreshTimerLabel(attackTimerTime, attackInterval);
  RefreshTimerLights(attackTimerTime);
  // With an interval of 10, the ticks to 7, 8 and 9 leave 3, 2 and 1 and play the sound, and the
  // first of them also buzzes. The tick to 10 leaves 0: no sound, the attack comes. An interval of
  // 2 starts below 3, so it never buzzes.
  const std::int32_t left = attackInterval - attackTimerTime;
  if (left >= 1 && left <= 3 && avoidButtonSoundPlayer) avoidButtonSoundPlayer->PlayEffectSound();
  if (left == 3) Haptics::Buzz(GetEngine(), Haptics::kAttackWarningMs);
  if (attackTimerTime >= attackInterval) {
    // Cleared before the call, so that whatever the attack sets off sees this countdown as
    // finished. Clearing it afterwards would wipe the flag of a new countdown started from inside
    // the call.
    countdownSet_ = false;
    gameController->OnAttackTime();
  }
}

void AttackerAvoidController::Update(float /*frameDelta*/) {
  if (!gameController) return;
  // Acts on changes alone: isHeld remembers the last state, so a cover that stays up for many
  // frames calls Hold() once.
  const bool covered = IsPlayfieldCovered();
  if (covered && !isHeld) Hold();
  if (!covered && isHeld) Resume();
}

bool AttackerAvoidController::IsPlayfieldCovered() const {
  if (gameController && gameController->isBoosterMode) return true;
  for (const Node* cover : playfieldCovers) {
    if (cover->IsActiveInHierarchy()) return true;
  }
  // Popups are looked up on each call because they can be added under coverRoot after Start() has
  // filled playfieldCovers. Just the direct children are examined.
  if (!coverRoot) return false;
  for (std::size_t i = 0; i < coverRoot->ChildCount(); ++i) {
    const PopupWindow* popup = coverRoot->Child(i)->GetComponent<PopupWindow>();
    if (popup && popup->IsOpen()) return true;
  }
  return false;
}

void AttackerAvoidController::Start() {
  // Emptied first so that a repeated start does not list a backdrop twice. coverRoot comes from
  // Configure(), which has to run earlier.
  playfieldCovers.clear();
  if (coverRoot) CollectCovers(*coverRoot);
}

// Walks the whole tree, the given node included, and takes inactive nodes too, since
// IsPlayfieldCovered() tests activity later. Both sides must reach the reference size: 1920 by
// 1080 counts, 1920 by 1000 does not. The list keeps plain pointers, so the nodes found must
// outlive it.
void AttackerAvoidController::CollectCovers(Node& node) {
  const Image* image = node.GetComponent<Image>();
  if (image && image->raycastTarget && node.size.x >= kReferenceWidth && node.size.y >= kReferenceHeight) {
    playfieldCovers.push_back(&node);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectCovers(*node.Child(i));
}

// Removes the schedule but leaves countdownSet_ as it is, so Resume() can tell a paused countdown
// from none at all. An attack under way is first turned back into a countdown by CallOffAttack(),
// which sets that flag. Callers have already checked gameController.
void AttackerAvoidController::Hold() {
  isHeld = true;
  if (attackUnderWay_) CallOffAttack();
  if (countdownSet_ && gameTimer) gameTimer->RemoveSchedule(ATTACK_TIMER_SCHEDULE);
}

void AttackerAvoidController::Resume() {
  isHeld = false;
  if (!countdownSet_ || !gameTimer) return;
  // Never back with less than the warning to go: the player sees the attack coming again.
  const std::int32_t warning = std::min(WARNING_SECONDS, attackInterval);
  if (attackInterval - attackTimerTime < warning) {
    attackTimerTime = attackInterval - warning;
    RefreshTimerLabel(attackTimerTime, attackInterval);
    RefreshTimerLights(attackTimerTime);
  }
  ScheduleCountdown();
}

// Reports no outcome to GameController: the attack is put off, neither avoided nor missed. Reached
// from Hold() alone, so nothing is scheduled here; Resume() does that.
void AttackerAvoidController::CallOffAttack() {
  Log::Info("* Avoid Off : the playfield is covered; the attack comes again after the warning");
  // Before TurnButtonsOff(), or the lighting routine could light the next button again afterwards.
  StopJudging();
  TurnButtonsOff();
  for (Node* eff : avoidButtonEffs) eff->Hide();
  GameActionController* actions = gameController->gameActionController;
  if (actions && actions->attackerCharacterController) actions->attackerCharacterController->Withdraw();
  // An interval of 10 goes back to 7, so Resume() finds exactly the warning left and schedules 3
  // ticks.
  attackTimerTime = attackInterval - std::min(WARNING_SECONDS, attackInterval);
  RefreshTimerLabel(attackTimerTime, attackInterval);
  RefreshTimerLights(attackTimerTime);
  countdownSet_ = true;
}

void AttackerAvoidController::StopJudging() {
  GetNode()->StopRoutine(turnRoutine_);
  GetNode()->StopRoutine(judgeRoutine_);
  attackUnderWay_ = false;
}

void AttackerAvoidController::EndAttackAsAvoided() {
  // Without this check a call between attacks would report a success that no attack led to.
  if (!attackUnderWay_) return;
  Log::Info("* Avoid Success : the attack in progress is avoided");
  StopJudging();
  TurnButtonsOff();
  HandleAvoidSuccess();
}

void AttackerAvoidController::HandleAvoid() {
  if (!gameController) return;
  // No routine starts and attackUnderWay_ stays false, so there is nothing for Hold() to call off.
  if (gameController->isAutoAvoidMode) {
    gameController->OnAvoidSuccess();
    return;
  }
  avoidStartedTime = Now();
  // Presses are recorded outside attacks as well. Left in place, old ones would count towards this
  // attack.
  avoidButtonClickTimes.assign(static_cast<std::size_t>(avoidButtonCount), 0.0);
  // One attack at a time: a judge still running would report a second outcome.
  StopJudging();
  // Set before the routines start, so that the judge's outcome is the last to write it.
  attackUnderWay_ = true;
  turnRoutine_ = GetNode()->StartRoutine(TurnAvoidButtonsRoutine());
  judgeRoutine_ = GetNode()->StartRoutine(HandleAvoidRoutine());
}

// Button k lights up k - 1 active times after the attack came, and stays lit and pressable while
// the later ones follow. Runs beside the judge and decides nothing.
Routine AttackerAvoidController::TurnAvoidButtonsRoutine() {
  TurnButtonsOff();
  const std::size_t count = std::min(avoidButtons.size(), static_cast<std::size_t>(avoidButtonCount));
  for (std::size_t i = 0; i < count; ++i) {
    avoidButtons[i]->ShowOnButton();
    avoidButtons[i]->SetEnabled(true);
    co_await WaitSeconds{GameConst::AVOID_BUTTON_ACTIVE_TIME};
  }
}

// Judges once at the start and then on each fixed step until there is an outcome. Failure is
// checked before success, so a set of presses that is complete but breaks a rule still fails. Each
// exit reports one outcome and ends the routine.
Routine AttackerAvoidController::HandleAvoidRoutine() {
  Log::Info(Format("* Avoid Start : buttons {0}", {avoidButtonCount}));
  // This limit is also the last button's deadline, which CheckAvoidButtons() does not test. With 3
  // buttons, the first two are due within 1 and 2 active times, the third within 3.
  const float limit = GameConst::AVOID_BUTTON_ACTIVE_TIME * static_cast<float>(avoidButtonCount);
  float elapsed = 0.0f;
  for (bool begin = true;; begin = false) {
    // The first pass adds no time; elapsed counts the fixed steps waited since then.
    if (!begin) {
      elapsed += FrameClock::kFixedStep;
      if (elapsed > limit) {
        Log::Info("* Avoid Fail : max avoid time.");
        HandleAvoidFail();
        co_return;
      }
    }
    if (CheckAvoidButtons(Now())) {
      HandleAvoidFail();
      co_return;
    }
    if (AllButtonsPressed()) {
      HandleAvoidSuccess();
      co_return;
    }
    co_await NextFixedStep{};
  }
}

// Goes on after a failure so that each broken rule is logged. With a single button the loop does
// not run, and the routine's time limit is the sole check.
bool AttackerAvoidController::CheckAvoidButtons(double now) {
  const std::vector<double>& c = avoidButtonClickTimes;
  const std::size_t n = c.size();
  bool failed = false;
  for (std::size_t k = 1; k < n; ++k) {
    const float deadline = GameConst::AVOID_BUTTON_ACTIVE_TIME * static_cast<float>(k);
    // A button not pressed yet is treated as pressed now, so it fails as soon as its deadline
    // passes instead of when a late press arrives.
    const double clicked = c[k - 1] != 0.0 ? c[k - 1] : now;
    const float t = static_cast<float>(clicked - avoidStartedTime);
    if (t > deadline) {
      failed = true;
      Log::Info("* Avoid Fail : Invalid click time. button " + std::to_string(k) + " deadline " +
                Plain(avoidStartedTime + deadline) + " clicktime " + Plain(clicked));
    }
    // Button k + 1 may not be pressed while an earlier one is not: times of 0, 5.2, 0 fail at k =
    // 1, j = 0. This loop looks at whether buttons were pressed, not at which time is smaller.
    for (std::size_t j = 0; j < k; ++j) {
      if (c[j] == 0.0 && c[k] > 0.0) {
        failed = true;
        Log::Info("* Avoid Fail : Invalid order.");
      }
    }
  }
  return failed;
}

bool AttackerAvoidController::AllButtonsPressed() const {
  // True for an empty list, so a stage with 0 buttons is avoided on the judge's first pass.
  return std::all_of(avoidButtonClickTimes.begin(), avoidButtonClickTimes.end(), [](double t) { return t != 0.0; });
}

void AttackerAvoidController::OnAvoidButtonClick(std::int32_t avoidButtonId) {
  const double now = Now();
  Log::Info("click avoid!" + std::to_string(avoidButtonId) + " " + Plain(now));
  // Ids also arrive through the registered action, so they need not belong to a button. An id of 0
  // would turn into index -1 below.
  if (avoidButtonId < 1 || static_cast<std::size_t>(avoidButtonId) > avoidButtonClickTimes.size()) {
    Log::Warning(Format("avoid button {0} is not one of this stage's {1}",
                        {avoidButtonId, static_cast<std::int64_t>(avoidButtonClickTimes.size())}));
    return;
  }
  const std::size_t index = static_cast<std::size_t>(avoidButtonId - 1);
  avoidButtonClickTimes[index] = now;
  // The effect list may be shorter than the button list; the press counts either way.
  if (index < avoidButtonEffs.size()) GetNode()->StartRoutine(ShowButtonTouchEffRoutine(index));
}

// The index is taken by value, so it stays valid across the wait. The caller has checked it
// against avoidButtonEffs.
Routine AttackerAvoidController::ShowButtonTouchEffRoutine(std::size_t index) {
  Node* eff = avoidButtonEffs[index];
  eff->Show();
  co_await WaitSeconds{BUTTON_TOUCH_EFF_TIME};
  eff->Hide();
}

void AttackerAvoidController::SetUIVisible(bool visible) {
  if (!gameController || gameController->stageId == GameConst::MAX_STAGE_ID) return;
  SetControlsActive(visible);
}

void AttackerAvoidController::SetControlsActive(bool active) {
  // Buttons beyond the stage's count are left alone, so showing the controls does not bring back
  // those Init() hid.
  const std::size_t count = std::min(avoidButtons.size(), static_cast<std::size_t>(avoidButtonCount));
  for (std::size_t i = 0; i < count; ++i) avoidButtons[i]->GetNode()->SetActive(active);
  for (Animator* light : timerLightAnimators) light->GetNode()->SetActive(active);
  if (timerLabel) timerLabel->GetNode()->SetActive(active);
}

void AttackerAvoidController::TurnButtonsOff() {
  const std::size_t count = std::min(avoidButtons.size(), static_cast<std::size_t>(avoidButtonCount));
  // Picture and pressability are set separately on a button, so both are reset here.
  for (std::size_t i = 0; i < count; ++i) {
    avoidButtons[i]->ShowOffButton();
    avoidButtons[i]->SetEnabled(false);
  }
}

void AttackerAvoidController::HandleAvoidSuccess() {
  // Cleared before the report, so that a Hold() or EndAttackAsAvoided() reached from the call
  // finds no attack to end a second time.
  attackUnderWay_ = false;
  if (gameController) gameController->OnAvoidSuccess();
}

void AttackerAvoidController::HandleAvoidFail() {
  // Cleared before the report for the same reason as in HandleAvoidSuccess().
  attackUnderWay_ = false;
  Haptics::Buzz(GetEngine(), Haptics::kAvoidFailMs);
  if (gameController) gameController->OnAvoidFail();
}

void AttackerAvoidController::RefreshTimerLabel(std::int32_t time, std::int32_t interval) {
  if (!timerLabel) return;
  // Both are small whole seconds from the stage table; widen before subtracting all the same.
  timerLabel->SetText(Format("{0:D2}", {static_cast<std::int64_t>(interval) - time}));
}

void AttackerAvoidController::RefreshTimerLights(std::int32_t time) {
  const std::int64_t lights = static_cast<std::int64_t>(timerLightAnimators.size());
  for (std::int64_t i = 0; i < lights; ++i) {
    // With an interval of 10 and 3 lights, light 0 is on from second 7, light 1 from 8 and light 2
    // from 9. The sum is signed because it can drop below zero: an interval of 2 gives light 0 a
    // threshold of -1, so it is on from the start.
    const bool on = time >= static_cast<std::int64_t>(attackInterval) - lights + i;
    timerLightAnimators[static_cast<std::size_t>(i)]->SetTrigger(on ? "On" : "Off");
  }
}

double AttackerAvoidController::Now() const {
  const Engine* engine = GetEngine();
  // 0.0 also means "not pressed" in avoidButtonClickTimes, so a press recorded without an engine
  // does not count.
  return engine ? engine->Clock().time : 0.0;
}

void AttackerAvoidController::Configure(const LayoutContext& layout) {
  gameTimer = layout.OptionalComponentRef<GameTimer>("gameTimer");
  timerLabel = layout.OptionalComponentRef<Label>("timerLabel");
  // Emptied first so that configuring again does not append to the old list. Order matters in both
  // lists below: a light's position sets its second, and a button's position should match its id.
  timerLightAnimators.clear();
  if (layout.Has("timerLightAnimators")) {
    for (Node* node : layout.NodeList("timerLightAnimators")) {
      Animator* light = node->GetComponent<Animator>();
      if (!light) layout.Fail("timerLightAnimators", "node " + node->Path() + " has no Animator");
      timerLightAnimators.push_back(light);
    }
  }
  avoidButtons.clear();
  if (layout.Has("avoidButtons")) {
    for (Node* node : layout.NodeList("avoidButtons")) {
      AvoidButton* button = node->GetComponent<AvoidButton>();
      if (!button) layout.Fail("avoidButtons", "node " + node->Path() + " has no AvoidButton");
      avoidButtons.push_back(button);
    }
  }
  avoidButtonEffs = layout.Has("avoidButtonEffs") ? layout.NodeList("avoidButtonEffs") : std::vector<Node*>{};
  stAvoidButtonImages = layout.TextList("stAvoidButtonImages");
  stAvoidOffButtonImages = layout.TextList("stAvoidOffButtonImages");
  avoidButtonSoundPlayer = layout.OptionalComponentRef<SoundPlayer>("avoidButtonSoundPlayer");
  coverRoot = layout.OptionalNodeRef("coverRoot");
}

void AttackerAvoidController::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "StartAttackTimer", [this](const ActionArgs&) { StartAttackTimer(); });
  registry.Register(prefix + "HandleAvoid", [this](const ActionArgs&) { HandleAvoid(); });
  registry.Register(prefix + "HandleAvoidSuccess", [this](const ActionArgs&) { HandleAvoidSuccess(); });
  registry.Register(prefix + "HandleAvoidFail", [this](const ActionArgs&) { HandleAvoidFail(); });
  const std::string click = prefix + "OnAvoidButtonClick";
  // The key is captured by value because the action runs after this function has returned.
  registry.Register(click, [this, click](const ActionArgs& args) {
    const std::int64_t id = ActionRegistry::IntArg(args, 0, click);
    // Clamped before narrowing: 4294967297 would otherwise wrap to 1 and count as a press of the
    // first button. The bounds leave room for bad ids to reach the range check in
    // OnAvoidButtonClick().
    OnAvoidButtonClick(static_cast<std::int32_t>(std::clamp<std::int64_t>(id, -1, 1000)));
  });
  const std::string visible = prefix + "SetUIVisible";
  registry.Register(visible, [this, visible](const ActionArgs& args) { SetUIVisible(ActionRegistry::BoolArg(args, 0, visible)); });
  // Nodes are registered from what Configure() has filled in, so it has to run before this.
  if (timerLabel) registry.RegisterNode(prefix + "timerLabel", timerLabel->GetNode());
  for (std::size_t i = 0; i < avoidButtons.size(); ++i) {
    // Numbered from 1 like the button ids: the first is "avoidButtons.1" after the prefix.
    registry.RegisterNode(prefix + "avoidButtons." + std::to_string(i + 1), avoidButtons[i]->GetNode());
  }
}

}  // namespace stall

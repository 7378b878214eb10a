/*
 * Drives the broadcast screen by showing and hiding nodes, setting labels and firing animator
 * triggers, while GameController holds the mode and receives the button presses and the end of the
 * countdown. Init resets the screen, StartMukbang then launches a coroutine that ticks once a
 * second, and HandleClickDown fills the plate stack meanwhile. The stack's size is the plate count
 * shown during play and again by HandleResult, so it has to survive until the result is written.
 * Layout references may be null, and a missing one drops only its own part of the show.
 */
#include "play/MukbangController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/GameController.h"
#include "data/MukbangGuestScriptInfo.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "core/SoundPlayer.h"

namespace stall {

namespace {

constexpr std::string_view kTriggerNormal = "Normal";
constexpr std::string_view kTriggerNewPlate = "NewPlate";
constexpr std::string_view kTriggerClickDown = "ClickDown";
constexpr std::string_view kTriggerClickUp = "ClickUp";

// This and the next three helpers accept null, so callers pass optional layout references without
// checking them first.
void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetTrigger(Animator* animator, std::string_view trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void SetText(Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

Node* NodeOf(Animator* animator) { return animator ? animator->GetNode() : nullptr; }

// Clicks a plate at the current mukbang level. A saved level without a record must not keep every
// game scene from starting, so it is logged and broadcasts take the table's top record: the
// dearest plates, not one click a plate.
std::int32_t PlateGoal(const GameController& game) {
  const auto& levels = game.mukbangLevelInfos;
  const std::int32_t level = game.mukbangLevel;
  // Levels index the table from 0: with five records, levels 0 to 4 are found, while 5, a negative
  // level or a null entry falls through to the top record.
  if (level >= 0 && static_cast<std::size_t>(level) < levels.size() && levels[static_cast<std::size_t>(level)]) {
    return levels[static_cast<std::size_t>(level)]->reqClickCount;
  }
  const bool hasTop = !levels.empty() && levels.back();
  Log::Warning(Format("MukbangController: mukbang level {0} has no record in Json/Player_level_cost "
                      "({1} levels); the top record counts",
                      {level, static_cast<std::int64_t>(levels.size())}));
  // The fallback is at least 1, which is also the answer when the table is empty or its last entry
  // is null.
  return hasTop ? std::max(1, levels.back()->reqClickCount) : 1;
}

}  // namespace

// Puts the screen back to its hidden starting state and can be called again for a new broadcast.
// With a null controller the plate goal keeps its previous value and no guest appears.
void MukbangController::Init(GameController* controller) {
  gameController = controller;
  clickCount = 0;
  if (controller) plateReqClickCount = PlateGoal(*controller);
  // A countdown left running by the last broadcast must not count this one's plates.
  if (timerRoutine_ != 0) GetNode()->StopRoutine(timerRoutine_);
  timerRoutine_ = 0;

  SetText(guestScriptLabel, std::string());
  // The stack has to be emptied before RefreshPlateLabel below, which reads its size and so writes
  // "x00".
  ClearPlates();
  SetShown(emptyPlate, false);
  RefreshPlateLabel();

  SetTrigger(plateAnimator, kTriggerNormal);
  SetTrigger(parkAnimator, kTriggerNormal);

  SetMukbangVisible(false);
  ShowResultWindow(false);
  SetShown(NodeOf(plateAnimator), false);
  SetShown(countdownUI, false);
  RefreshGuestCharacter();
}

void MukbangController::SetMukbangVisible(bool visible) {
  SetShown(sceneryRoot, visible);
  SetShown(backButton, visible);
  SetShown(inviteButton, visible);
  SetShown(startButton, visible);
}

void MukbangController::ShowResultWindow(bool show) { SetShown(resultWindow, show); }

// Removes the old copy first, so at most one guest stands in the scene, and none when the level is
// 0 or has no template. Guest level 1 uses entry 0. The template itself stays untouched; the copy
// is placed under the same parent.
void MukbangController::RefreshGuestCharacter() {
  RemoveGuestCharacter();
  if (!gameController || gameController->guestLevel <= 0) return;
  const auto index = static_cast<std::size_t>(gameController->guestLevel - 1);
  // A guest without a character still counts; the broadcast just shows nobody.
  if (index >= guestCharacters.size() || !guestCharacters[index]) return;
  Node* source = guestCharacters[index];
  guestCharacter_ = Instantiate(*source, source->Parent());
  guestCharacter_->Show();
  guestAnimator = guestCharacter_->GetComponent<Animator>();
}

// Clears the animator together with the node it was taken from, so a later guest line cannot
// trigger an animator of a destroyed character.
void MukbangController::RemoveGuestCharacter() {
  if (guestCharacter_) guestCharacter_->Destroy();
  guestCharacter_ = nullptr;
  guestAnimator = nullptr;
}

void MukbangController::OnMukbangStartButtonClick() {
  if (gameController) gameController->HandleMukbangStartClick();
}

void MukbangController::StartMukbang() {
  SetShown(startButton, false);
  SetShown(NodeOf(plateAnimator), true);
  SetTrigger(plateAnimator, kTriggerNewPlate);
  SetShown(countdownUI, true);
  // Stops a countdown that is still running, since two routines would both advance mukbangTime and
  // shorten the broadcast.
  if (timerRoutine_ != 0) GetNode()->StopRoutine(timerRoutine_);
  timerRoutine_ = GetNode()->StartRoutine(RunTimerRoutine());
}

// Counts whole seconds from 0 to MUKBANG_TOTAL_TIME: second 0 shows "18", second 17 shows "01",
// and after the last wait "00" is written and the end is reported. isMukbangMode must already be
// set when the routine takes its first step, or the loop ends at once. Leaving the mode ends the
// loop at the next check, without a report unless the final second has just passed.
Routine MukbangController::RunTimerRoutine() {
  mukbangTime = 0.0f;
  while (mukbangTime < static_cast<float>(MUKBANG_TOTAL_TIME) && gameController && gameController->isMukbangMode) {
    const auto second = static_cast<std::int32_t>(mukbangTime);
    SetText(countdownLabel, Format("{0:D2}", {MUKBANG_TOTAL_TIME - second}));
    if (gameController->guestLevel > 0) ShowGuestLine(second);
    co_await WaitSeconds{1.0f};
    mukbangTime += 1.0f;
    if (mukbangTime >= static_cast<float>(MUKBANG_TOTAL_TIME)) {
      SetText(countdownLabel, "00");
      // The id is cleared before the report, so that a handler reaching Init or StartMukbang does
      // not try to stop the routine it is being called from.
      timerRoutine_ = 0;
      OnCountdownDone();
    }
  }
  timerRoutine_ = 0;
}

// Called once for each second of the countdown, and acts only when that second equals a start
// time. The position of the matching time picks both the message and the animation. The caller
// guarantees a controller and a guest level of at least 1, as neither is checked here.
void MukbangController::ShowGuestLine(std::int32_t second) {
  const auto& times = MukbangGuestScriptInfo::MESSAGE_START_TIMES;
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (times[i] != second) continue;
    const auto record = static_cast<std::size_t>(gameController->guestLevel - 1);
    const auto& scripts = gameController->guestScriptInfos;
    if (record < scripts.size() && i < scripts[record].messages.size()) {
      // A message without a value becomes empty text, which clears the previous line and hides the
      // bubble.
      const std::string line = scripts[record].messages[i].value_or(std::string());
      SetText(guestScriptLabel, line);
      // The bubble comes with the line: an empty one over the guest reads as a fault.
      if (Node* bubble = guestCharacter_ ? guestCharacter_->Find("Bubble") : nullptr) bubble->SetActive(!line.empty());
    }
    // The animation plays even when the guest has no script record for this moment.
    SetTrigger(guestAnimator, MukbangGuestScriptInfo::SCRIPT_ACTIONS[i]);
    return;
  }
}

void MukbangController::HandleClickDown(bool isAutoClick) {
  // Stops at the int32 limit, because overflowing a signed integer is undefined behaviour.
  if (clickCount < std::numeric_limits<std::int32_t>::max()) clickCount += 1;
  SetTrigger(parkAnimator, kTriggerClickDown);
  if (!isAutoClick && clickSoundPlayer) clickSoundPlayer->PlayEffectSound();
  // With a goal of 5, the fifth click adds a plate and the count restarts at 0. A goal of 0 or
  // less would add a plate on every click.
  if (clickCount >= plateReqClickCount) {
    AddEmptyPlate();
    clickCount = 0;
    SetTrigger(plateAnimator, kTriggerNewPlate);
  }
}

void MukbangController::HandleClickUp(bool /*isAutoClick*/) { SetTrigger(parkAnimator, kTriggerClickUp); }

void MukbangController::AddEmptyPlate() {
  if (!emptyPlate) {
    // Without a template the count still has to grow; a null entry stands for the plate.
    emptyPlates.push_back(nullptr);
    RefreshPlateLabel();
    return;
  }
  // n is the number of plates already stacked, taken before the new one is added, so the first
  // plate lies exactly at the template's place.
  const auto n = static_cast<float>(emptyPlates.size());
  Node* plate = Instantiate(*emptyPlate, emptyPlate->Parent());
  const float height = plate->WorldBounds().h;
  plate->position = emptyPlate->position;
  // Each plate rises by a tenth of its height and moves slightly forward in depth: with a height
  // of 0.5, the fourth plate (n = 3) sits 0.15 higher at z -0.03.
  plate->position.y += height * 0.1f * n;
  plate->position.z = -0.01f * n;
  plate->Show();
  emptyPlates.push_back(plate);
  RefreshPlateLabel();
}

// Destroys the copies only; the template is never in the list. Null entries, which stand for
// plates counted without a template, are skipped.
void MukbangController::ClearPlates() {
  for (Node* plate : emptyPlates) {
    if (plate) plate->Destroy();
  }
  emptyPlates.clear();
}

std::int32_t MukbangController::GetEmptyPlateCount() const {
  // A stack past int32 would take years of tapping; the count stays at the limit.
  constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(std::min(emptyPlates.size(), kMax));
}

// Writes the lines even if the window stays hidden. The plate count is read from the stack here,
// so the stack must not be cleared beforehand.
void MukbangController::HandleResult(std::int32_t newSubCount, std::int64_t totalSubCount, std::int32_t buff) {
  if (timeroverSoundPlayer) timeroverSoundPlayer->PlayEffectSound();
  // A broadcast left during its last second still ends; its result must not cover the tapping screen.
  ShowResultWindow(!sceneryRoot || sceneryRoot->IsActiveSelf());
  SetText(resultPlateLabel, Format("떡볶이 클리어 횟수 <color=#A6FF5E>{0}회", {GetEmptyPlateCount()}));
  SetText(resultSubAddLabel, Format("구독자수 증가 <color=#F0C9FE>{0:#,##0}명", {newSubCount}));
  SetText(resultSubCurrLabel, Format("현재 구독자수 <color=#F0C9FE>{0:#,##0}명", {totalSubCount}));
  SetText(resultBuffLabel, Format("현재 게임 버프율 <color=#FFCC62>{0}%", {buff}));
}

void MukbangController::OnBackButtonClick() {
  if (gameController) gameController->HandleMukbangExit();
}

// Hides the scene but leaves the countdown routine and the plates alone: the routine checks
// isMukbangMode after its current wait, and Init clears the stack.
void MukbangController::HandleMukbangExit() {
  SetMukbangVisible(false);
  SetShown(NodeOf(plateAnimator), false);
  SetShown(countdownUI, false);
  ShowResultWindow(false);
  SetShown(onAirButton, true);
  RemoveGuestCharacter();
}

void MukbangController::OnCountdownDone() {
  if (gameController) gameController->HandleMukbangCountdownDone();
}

void MukbangController::RefreshPlateLabel() { SetText(plateLabel, Format("x{0:D2}", {GetEmptyPlateCount()})); }

void MukbangController::Configure(const LayoutContext& layout) {
  onAirButton = layout.OptionalNodeRef("onAirButton");
  sceneryRoot = layout.OptionalNodeRef("sceneryRoot");
  backButton = layout.OptionalNodeRef("backButton");
  inviteButton = layout.OptionalNodeRef("inviteButton");
  startButton = layout.OptionalNodeRef("startButton");
  countdownUI = layout.OptionalNodeRef("countdownUI");
  countdownLabel = layout.OptionalComponentRef<Label>("countdownLabel");
  plateLabel = layout.OptionalComponentRef<Label>("plateLabel");
  emptyPlate = layout.OptionalNodeRef("emptyPlate");
  plateAnimator = layout.OptionalComponentRef<Animator>("plateAnimator");
  parkAnimator = layout.OptionalComponentRef<Animator>("parkAnimator");
  resultWindow = layout.OptionalNodeRef("resultWindow");
  timeroverSoundPlayer = layout.OptionalComponentRef<SoundPlayer>("timeroverSoundPlayer");
  clickSoundPlayer = layout.OptionalComponentRef<SoundPlayer>("clickSoundPlayer");
  resultPlateLabel = layout.OptionalComponentRef<Label>("resultPlateLabel");
  resultSubAddLabel = layout.OptionalComponentRef<Label>("resultSubAddLabel");
  resultSubCurrLabel = layout.OptionalComponentRef<Label>("resultSubCurrLabel");
  resultBuffLabel = layout.OptionalComponentRef<Label>("resultBuffLabel");
  guestCharacters = layout.Has("guestCharacters") ? layout.NodeList("guestCharacters") : std::vector<Node*>{};
  guestScriptLabel = layout.OptionalComponentRef<Label>("guestScriptLabel");
}

// Has to run after Configure, because nodes are registered only for references that are already
// set. The actions capture this, so the controller must outlive their use.
void MukbangController::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "OnMukbangStartButtonClick", [this](const ActionArgs&) { OnMukbangStartButtonClick(); });
  r.Register(prefix + "OnBackButtonClick", [this](const ActionArgs&) { OnBackButtonClick(); });
  r.Register(prefix + "RefreshGuestCharacter", [this](const ActionArgs&) { RefreshGuestCharacter(); });
  const std::string show = prefix + "ShowResultWindow";
  // The name is copied into the action, since the local string is gone by the time the action runs
  // and passes it to BoolArg.
  r.Register(show, [this, show](const ActionArgs& a) { ShowResultWindow(ActionRegistry::BoolArg(a, 0, show)); });
  const auto label = [&](const char* field, Label* l) {
    if (l) r.RegisterNode(prefix + field, l->GetNode());
  };
  label("countdownLabel", countdownLabel);
  label("plateLabel", plateLabel);
  label("guestScriptLabel", guestScriptLabel);
  label("resultPlateLabel", resultPlateLabel);
  label("resultSubAddLabel", resultSubAddLabel);
  label("resultSubCurrLabel", resultSubCurrLabel);
  label("resultBuffLabel", resultBuffLabel);
  if (countdownUI) r.RegisterNode(prefix + "countdownUI", countdownUI);
  if (resultWindow) r.RegisterNode(prefix + "resultWindow", resultWindow);
  if (sceneryRoot) r.RegisterNode(prefix + "sceneryRoot", sceneryRoot);
}

}  // namespace stall

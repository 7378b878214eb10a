// The broadcast screen of the last stage: eating clicks stacking empty plates, the 18-second
// countdown, the invited guest and its lines, and the result window.
// Must not change counters: GameController pays, turns plates into subscribers and saves them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace stall {

class Animator;
class GameController;
class Label;
class SoundPlayer;

class MukbangController : public Component, public Configurable, public ActionSource {
 public:
  static constexpr std::int32_t MUKBANG_TOTAL_TIME = 18;

  // ---- layout references (all optional) ----
  Node* onAirButton = nullptr;
  Node* sceneryRoot = nullptr;
  Node* backButton = nullptr;
  Node* inviteButton = nullptr;
  Node* startButton = nullptr;
  Node* countdownUI = nullptr;
  Label* countdownLabel = nullptr;
  Label* plateLabel = nullptr;
  // Template of an empty plate; its place is the bottom of the stack. Kept hidden.
  Node* emptyPlate = nullptr;
  Animator* plateAnimator = nullptr;
  Animator* parkAnimator = nullptr;
  Node* resultWindow = nullptr;
  SoundPlayer* timeroverSoundPlayer = nullptr;
  SoundPlayer* clickSoundPlayer = nullptr;
  Label* resultPlateLabel = nullptr;
  Label* resultSubAddLabel = nullptr;
  Label* resultSubCurrLabel = nullptr;
  Label* resultBuffLabel = nullptr;
  // Guest character templates, guest level n at position n - 1.
  std::vector<Node*> guestCharacters;
  Label* guestScriptLabel = nullptr;

  // ---- state ----
  GameController* gameController = nullptr;
  // The current guest character's, or null when no guest is shown.
  Animator* guestAnimator = nullptr;
  // Whole seconds of the countdown passed.
  float mukbangTime = 0.0f;
  // The stack, bottom first.
  std::vector<Node*> emptyPlates;
  std::int32_t clickCount = 0;
  std::int32_t plateReqClickCount = 0;

  // A fresh broadcast scene: no plates, no guest, hidden; the plate goal of the mukbang level.
  // A mukbang level without a record is logged and counts one click a plate.
  void Init(GameController* gameController);
  // Shows or hides the scenery with its back, invite and start buttons.
  void SetMukbangVisible(bool visible);
  void ShowResultWindow(bool show);
  // Replaces the guest character with the invited guest's (none when guestLevel is 0).
  void RefreshGuestCharacter();
  // The start button: GameController starts the broadcast, which calls StartMukbang.
  void OnMukbangStartButtonClick();
  // Start button away, the plate and countdown shown, the countdown routine begun.
  void StartMukbang();
  // One eating click: the streamer chews, a plate is emptied every plateReqClickCount clicks.
  void HandleClickDown(bool isAutoClick);
  void HandleClickUp(bool isAutoClick);
  std::int32_t GetEmptyPlateCount() const;
  // The end-of-broadcast sound and the four result lines.
  void HandleResult(std::int32_t newSubCount, std::int64_t totalSubCount, std::int32_t buff);
  // The back button: GameController leaves the broadcast, which calls HandleMukbangExit.
  void OnBackButtonClick();
  // Hides the broadcast scene, shows the on-air button again, sends the guest away.
  void HandleMukbangExit();
  // The countdown reached its end.
  void OnCountdownDone();

  // Keys: every layout reference above by its name; guestCharacters is a list of node paths.
  void Configure(const LayoutContext& layout) override;
  // "OnMukbangStartButtonClick", "OnBackButtonClick", "ShowResultWindow", "RefreshGuestCharacter";
  // nodes for the labels, the countdown, the result window and the scenery.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  Routine RunTimerRoutine();
  void ShowGuestLine(std::int32_t second);
  void AddEmptyPlate();
  void ClearPlates();
  void RemoveGuestCharacter();
  void RefreshPlateLabel();

  Node* guestCharacter_ = nullptr;
  RoutineId timerRoutine_ = 0;
};

}  // namespace stall

// The broadcast screen of the last stage: eating clicks, the plate stack, the countdown,
// the guest and the result window. This first version counts the clicks and plates and shows
// and hides the screen; the countdown, guest lines and result come with the broadcast.
// Must not change counters: GameController turns plates into subscribers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class Label;
class Node;

class MukbangController : public Component, public Configurable, public ActionSource {
 public:
  static constexpr std::int32_t MUKBANG_TOTAL_TIME = 18;

  // Layout references (optional).
  Node* onAirButton = nullptr;
  Node* sceneryRoot = nullptr;
  Node* backButton = nullptr;
  Node* inviteButton = nullptr;
  Node* startButton = nullptr;
  Node* countdownUI = nullptr;
  Label* plateLabel = nullptr;
  Node* resultWindow = nullptr;

  GameController* gameController = nullptr;
  float mukbangTime = 0.0f;
  std::vector<Node*> emptyPlates;
  std::int32_t clickCount = 0;
  std::int32_t plateReqClickCount = 1;

  // A fresh broadcast scene; at start-up and for every broadcast.
  void Init(GameController* gameController);
  void SetMukbangVisible(bool visible);
  void ShowResultWindow(bool show);
  void RefreshGuestCharacter();
  // The start button: asks GameController.HandleMukbangStartClick.
  void OnMukbangStartButtonClick();
  void StartMukbang();
  // Eating clicks while the broadcast is on air.
  void HandleClickDown(bool isAutoClick);
  void HandleClickUp(bool isAutoClick);
  std::int32_t GetEmptyPlateCount() const;
  void HandleResult(std::int32_t newSubCount, std::int64_t totalSubCount, std::int32_t buff);
  // The back button: asks GameController.HandleMukbangExit.
  void OnBackButtonClick();
  // Hides the broadcast scene and shows the on-air button again.
  void HandleMukbangExit();
  void OnCountdownDone();

  // Keys: onAirButton, sceneryRoot, backButton, inviteButton, startButton, countdownUI,
  // plateLabel, resultWindow (all optional).
  void Configure(const LayoutContext& layout) override;
  // "OnMukbangStartButtonClick", "OnBackButtonClick"; node plateLabel.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  void RefreshPlateLabel();
  std::int32_t plateCount_ = 0;
};

}  // namespace stall

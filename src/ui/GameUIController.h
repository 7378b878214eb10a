// The heads-up display: stage title, money, gem and ticket counters, the on-air button and its
// cool-down slider, the stage-6 subscriber box, the next-stage control and the loading cover; the
// marks on the level-up and shop buttons when something inside can be paid, and the pace of the
// player's taps behind the windows' time-to-afford estimates.
// Must not poll or change the game state: GameController calls the matching refresh after each change.
#pragma once

#include <cstdint>
#include <string>

#include "core/GameChange.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "ui/TapRateMeter.h"

namespace stall {

class Button;
class GameController;
class Label;
class Node;
class Slider;

class GameUIController : public Component, public Configurable, public ActionSource {
 public:
  Label* stageNumberLabel = nullptr;
  Label* stageNameLabel = nullptr;
  Node* stagePlate = nullptr;  // the title's plate, hidden with it (optional)
  Label* moneyLabel = nullptr;
  Label* gemLabel = nullptr;
  Label* ticketLabel = nullptr;
  Node* onAirButton = nullptr;
  Node* subscriberBox = nullptr;
  Label* subscriberBuffLabel = nullptr;
  Label* subscriberCountLabel = nullptr;
  Slider* onAirSlider = nullptr;
  Label* onAirTimeLabel = nullptr;
  Button* nextStageUI = nullptr;
  Node* loadingPanel = nullptr;
  // Small marks on the level-up and shop buttons (optional).
  Node* levelupMark = nullptr;
  Node* shopMark = nullptr;
  GameController* gameController = nullptr;

  // Stores the reference and refreshes every control; the slider starts full.
  void Init(GameController* gameController);
  // Refreshes what shows the changes it cares about (GameController::changed).
  void OnGameChanged(GameChange changes);
  // "Stage.<id>" and the stage's name.
  void RefreshStageTitle(std::int32_t stageId);
  // The value passed, in Korean units; not read from the game.
  void RefreshMoneyLabel(std::int64_t moneyCount);
  void RefreshGemLabel();
  void RefreshTicketLabel();
  // Shown only on the last stage from the main level that allows broadcasts.
  void RefreshOnAirButton();
  // Hidden before the last stage; otherwise the count and the subscriber buff.
  void RefreshSubscriberBox();
  // (cool time - remain) / cool time: 0 just after a broadcast, 1 when ready.
  void RefreshOnAirSlider(std::int32_t remain);
  // The time label is kept hidden; the argument is not shown.
  void RefreshOnAirTimeLabel(std::int32_t time);
  // Visible exactly when no broadcast is being eaten and every mission is clear.
  void RefreshNextStageUI();
  void SetGameVisible(bool visible);
  void SetStageTitleVisible(bool visible);
  void SetLoadingPanelVisible(bool visible);
  // Each mark shown exactly when its window holds something the money and gems now pay for.
  void RefreshAffordMarks();
  // The booster button: with no booster left, the shop (where they are sold) instead of nothing.
  void OnBoosterButtonClick();

  // One tap the clicker counted outside a booster.
  void CountTap();
  // How long the recent pace of taps needs to pay price won ("약 3분 후"); empty when it is paid
  // already or the player has not tapped for half a minute.
  std::string TimeToAfford(std::int64_t price) const;

  // Keys: every field above but gameController (levelupMark, shopMark optional).
  void Configure(const LayoutContext& layout) override;
  // Every operation above but Init; nodes for every label, the slider and the shown/hidden objects.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  GameController& Game() const;
  double Now() const;

  TapRateMeter tapMeter_;
};

}  // namespace stall

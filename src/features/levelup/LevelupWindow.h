// The level-up window: main, gem-luck and (stage 6) mukbang boxes, each showing whether its next
// level can be paid and, when not, how long the recent pace of taps needs. It checks the price
// before asking GameController to buy and shows the refusal; it never changes a counter itself.
#pragma once

#include <string>

#include "core/GameWindow.h"
#include "core/GameChange.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class Label;
class LevelupBox;
class MessageWindow;
class Node;

class LevelupWindow : public Component, public Configurable, public ActionSource, public GameWindow {
 public:
  Node* window = nullptr;
  Label* stageLabel = nullptr;
  LevelupBox* mainLevelupBox = nullptr;
  LevelupBox* gemLevelupBox = nullptr;
  LevelupBox* mbLevelupBox = nullptr;
  MessageWindow* errorMessageWindow = nullptr;
  GameController* gameController = nullptr;

  // Stores the reference and writes "Stage 0<n>".
  void Init(GameController* gameController) override;
  // Refreshes what shows the changes it cares about (GameController::changed).
  void OnGameChanged(GameChange changes);
  // Refreshes, then shows.
  void OpenWindow() override;
  void CloseWindow() override;
  // All three boxes, main first.
  void Refresh();
  void RefreshMainLevelup();
  void RefreshGemLevelup();
  // Hidden before the last stage.
  void RefreshMukbangLevelup();
  // Buys the next main level when the money covers it, else shows "req_money"; nothing at the top.
  void OnMainUpgradeClick();
  // Buys the next gem-luck level when the money covers it, else shows "req_money"; nothing at the top.
  void OnGemUpgradeClick();

  // Keys: window, stageLabel, mainLevelupBox, gemLevelupBox, mbLevelupBox, errorMessageWindow.
  void Configure(const LayoutContext& layout) override;
  // Every operation but Init; nodes window, stageLabel and each box's labels, slider and button.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  GameController& Game() const;
  void ShowRefusal(const char* messageId);
};

}  // namespace stall

// The employee window of stages 1 to 5: the stage's box group of employee offers, copied from its
// template. It checks the gems first and the main level second and shows the refusal; the hiring
// itself is GameController's. Must not change a counter or a mission.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameWindow.h"
#include "core/GameChange.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class EmployBox;
class GameController;
class MessageWindow;
class Node;

class EmployWindow : public Component, public Configurable, public ActionSource, public GameWindow {
 public:
  Node* window = nullptr;
  Node* container = nullptr;
  // The box group of each stage, index stage id - 1; a null entry means the stage offers none.
  std::vector<Node*> employBoxGroupTemplates;
  MessageWindow* errorMessageWindow = nullptr;
  // Held for the layout; the window's logic does not use it.
  MessageWindow* okMessageWindow = nullptr;
  GameController* gameController = nullptr;
  std::int32_t stageId = 0;
  Node* employBoxGroup = nullptr;
  std::string selectedBuyMissionId;

  // Stores the reference, copies the stage id and builds the box group.
  void Init(GameController* gameController) override;
  // Refreshes what shows the changes it cares about (GameController::changed).
  void OnGameChanged(GameChange changes);
  // Rebuilds the stage's box group; throws "No data! : missionId <id>" for a box without a record.
  void Refresh();
  // Shows the window (no rebuild).
  void OpenWindow() override;
  void CloseWindow() override;
  // An offer's hire button: "req_gem" when short, else hires from main level 20, else "req_employ_level".
  void OnBuyButtonClick(std::string_view missionId);
  // True: GameController hires the offer pressed last.
  void OnBuyMessageResult(bool result);

  // The EmployBoxes of the group shown now, in tree order.
  std::vector<EmployBox*> Boxes() const;

  // Keys: window, container, employBoxGroupTemplates (a list of paths, "" for a stage without
  // employees), errorMessageWindow, okMessageWindow (optional).
  void Configure(const LayoutContext& layout) override;
  // "OpenWindow", "CloseWindow", "Refresh", "OnBuyButtonClick" (a mission id), "OnBuyMessageResult";
  // node window.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  GameController& Game() const;
  void ShowRefusal(const std::string& text);
};

}  // namespace stall

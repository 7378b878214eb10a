// The buff-employee window of the last stage: one box per type ("alba", "emo", "delivery"), refreshed
// on every opening and after every hire or upgrade. Every check is GameController's; the window
// never changes a counter or a mission.
#pragma once

#include <string>
#include <vector>

#include "core/GameWindow.h"
#include "core/GameChange.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class BuffEmpBox;
class GameController;
class Node;

class BuffEmpWindow : public Component, public Configurable, public ActionSource, public GameWindow {
 public:
  Node* window = nullptr;
  // Three boxes, in the order of MissionInfo::BUFF_EMP_TYPES.
  std::vector<BuffEmpBox*> empBoxes;
  GameController* gameController = nullptr;

  // Stores the reference and hands it to every box.
  void Init(GameController* gameController) override;
  // Refreshes what shows the changes it cares about (GameController::changed).
  void OnGameChanged(GameChange changes);
  // Shows the window, then refreshes it.
  void OpenWindow() override;
  void CloseWindow() override;
  // Box i shows type i at its current level; throws when the stage lacks a buff-employee record.
  void Refresh();

  // Keys: window, empBoxes (three paths).
  void Configure(const LayoutContext& layout) override;
  // "OpenWindow", "CloseWindow", "Refresh"; box i under "empBoxes.<i>."; node window.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  GameController& Game() const;
};

}  // namespace stall

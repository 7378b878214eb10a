// The buff-employee window of the last stage.
// Must not change counters: its buttons ask GameController, which decides and refreshes it.
#pragma once

#include <string>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class Node;

class BuffEmpWindow : public Component, public Configurable, public ActionSource {
 public:
  // The window's root; this node unless the layout names one ("window").
  Node* window = nullptr;
  GameController* gameController = nullptr;

  // Once per game scene.
  void Init(GameController* gameController);
  // Shows the window, then refreshes it.
  void OpenWindow();
  void CloseWindow();
  void Refresh();

  void Configure(const LayoutContext& layout) override;
  // "OpenWindow", "CloseWindow", "Refresh".
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;
};

}  // namespace stall

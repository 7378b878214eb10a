// The employee window of stages 1 to 5: the stage's employee offer.
// Must not change counters: its buttons ask GameController, which decides and refreshes it.
#pragma once

#include <string>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class Node;

class EmployWindow : public Component, public Configurable, public ActionSource {
 public:
  // The window's root; this node unless the layout names one ("window").
  Node* window = nullptr;
  GameController* gameController = nullptr;

  // Once per game scene.
  void Init(GameController* gameController);
  // Shows the window (no refresh).
  void OpenWindow();
  void CloseWindow();
  void Refresh();

  void Configure(const LayoutContext& layout) override;
  // "OpenWindow", "CloseWindow", "Refresh".
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;
};

}  // namespace stall

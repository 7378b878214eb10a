// The map of the six stalls along their route, shown behind the next-stage questions.
// Display only: it reads the stage and the missions when it opens and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "core/GameWindow.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class MapIcon;
class Node;

class MapWindow : public Component, public Configurable, public ActionSource, public GameWindow {
 public:
  // The window's root; this node unless the layout names one ("window").
  Node* window = nullptr;
  std::vector<MapIcon*> mapIcons;
  GameController* gameController = nullptr;

  // Stores the reference and hands it to every icon.
  void Init(GameController* gameController) override;
  // Shows the window, then refreshes it.
  void OpenWindow() override;
  void CloseWindow() override;
  // Refreshes every icon.
  void Refresh();

  // Keys: window (optional), mapIcons (nodes that carry a MapIcon).
  void Configure(const LayoutContext& layout) override;
  // "OpenWindow", "CloseWindow", "Refresh"; node window.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;
};

}  // namespace stall

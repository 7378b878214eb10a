/*
 * Opens the map and passes the controller and refreshes on to its icons. Configure must fill the
 * icon list before Init, since an icon that gets no controller throws when refreshed.
 */
#include "features/map/MapWindow.h"

#include "engine/Node.h"
#include "features/map/MapIcon.h"

namespace stall {

void MapWindow::Init(GameController* controller) {
  gameController = controller;
  for (MapIcon* icon : mapIcons) icon->Init(controller);
}

void MapWindow::OpenWindow() {
  if (window) window->Show();
  Refresh();
}

void MapWindow::CloseWindow() {
  if (window) window->Hide();
}

void MapWindow::Refresh() {
  for (MapIcon* icon : mapIcons) icon->Refresh();
}

void MapWindow::Configure(const LayoutContext& layout) {
  window = layout.OptionalNodeRef("window");
  // Set before the early return below, so a map without icons still has a window to show.
  if (!window) window = &layout.Owner();
  mapIcons.clear();
  if (!layout.Has("mapIcons")) return;
  for (Node* node : layout.NodeList("mapIcons")) {
    auto* icon = node->GetComponent<MapIcon>();
    // The loops above use each entry without a null check, so a node without a MapIcon must not
    // enter the list.
    if (!icon) layout.Fail("mapIcons", "node " + node->Path() + " has no MapIcon");
    mapIcons.push_back(icon);
  }
}

void MapWindow::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  registry.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  registry.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
  if (window) registry.RegisterNode(prefix + "window", window);
}

}  // namespace stall

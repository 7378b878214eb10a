/*
 * Shows and hides one node as the invite window, by direct call or through the actions it
 * registers. Configure has to run before opening or closing, because it picks the node they act
 * on.
 */
#include "play/InviteWindow.h"

#include "engine/Node.h"

namespace stall {

void InviteWindow::Init(GameController* controller) { gameController = controller; }

void InviteWindow::OpenWindow() {
  if (window) window->Show();
  Refresh();
}

void InviteWindow::CloseWindow() {
  if (window) window->Hide();
}

// The window's lines come with its feature; until then there is nothing to fill.
void InviteWindow::Refresh() {}

void InviteWindow::Configure(const LayoutContext& layout) {
  window = layout.OptionalNodeRef("window");
  // A layout without "window" makes the component's own node the window, so opening and closing
  // still have a target.
  if (!window) window = &layout.Owner();
}

void InviteWindow::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  registry.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  registry.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
}

}  // namespace stall

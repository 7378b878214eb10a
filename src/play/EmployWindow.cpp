/*
 * Shows and hides the employee offer through the single node picked in Configure, and offers the
 * same operations as named actions. Opening or closing before a node is set does nothing.
 */
#include "play/EmployWindow.h"

#include "engine/Node.h"

namespace stall {

void EmployWindow::Init(GameController* controller) {
  gameController = controller;
  Refresh();
}

void EmployWindow::OpenWindow() {
  if (window) window->Show();
}

void EmployWindow::CloseWindow() {
  if (window) window->Hide();
}

// The window's lines come with its feature; until then there is nothing to fill.
void EmployWindow::Refresh() {}

void EmployWindow::Configure(const LayoutContext& layout) {
  window = layout.OptionalNodeRef("window");
  if (!window) window = &layout.Owner();
}

// The actions capture this component, so it must outlive any use of them.
void EmployWindow::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  registry.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  registry.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
}

}  // namespace stall

/*
 * Shows and hides one window node, which may be another node than the component's own, and offers
 * the same calls as named actions.
 */
#include "play/BuffEmpWindow.h"

#include "engine/Node.h"

namespace stall {

void BuffEmpWindow::Init(GameController* controller) { gameController = controller; }

void BuffEmpWindow::OpenWindow() {
  if (window) window->Show();
  Refresh();
}

void BuffEmpWindow::CloseWindow() {
  if (window) window->Hide();
}

// The window's lines come with its feature; until then there is nothing to fill.
void BuffEmpWindow::Refresh() {}

void BuffEmpWindow::Configure(const LayoutContext& layout) {
  window = layout.OptionalNodeRef("window");
  // After Configure window is therefore set in either case; the null checks in OpenWindow and
  // CloseWindow matter for calls made before it.
  if (!window) window = &layout.Owner();
}

void BuffEmpWindow::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  registry.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  registry.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
}

}  // namespace stall

/*
 * Clones the template line once per guest, places the copies in a grid and from then on only
 * refreshes them. Configure must run before Init, because the template, the container and the grid
 * numbers come from the layout.
 */
#include "ui/InviteWindow.h"

#include <algorithm>
#include <stdexcept>

#include "core/GameController.h"
#include "engine/Node.h"
#include "ui/InviteBox.h"

namespace stall {

void InviteWindow::Init(GameController* controller) {
  gameController = controller;
  if (!gameController) throw std::runtime_error("InviteWindow: Init needs a GameController");
  BuildLines();
}

void InviteWindow::BuildLines() {
  if (!templInviteBox || !inviteBoxContainer) return;
  const Node& templateNode = *templInviteBox->GetNode();
  const Vec3 start = templateNode.position;
  for (const GuestInfo& guest : gameController->guestInfos) {
    Node* line = Instantiate(templateNode, inviteBoxContainer);
    auto* box = line->GetComponent<InviteBox>();
    box->Init(gameController, guest);
    line->Show();
    line->scale = Vec3{1.0f, 1.0f, 1.0f};
    // The count before adding is this line's index. With 3 columns, index 4 lands in column 1 of
    // row 1: one columnSpacing to the right and one lineSpacing down from the template's place.
    const auto index = static_cast<std::int32_t>(inviteBoxes.size());
    line->position = start;
    line->position.x += columnSpacing * static_cast<float>(index % columns);
    line->position.y -= lineSpacing * static_cast<float>(index / columns);
    inviteBoxes.push_back(box);
  }
  // The template is destroyed only after the last copy is made. Clearing the pointer makes a
  // second Init return early from BuildLines instead of adding every guest again.
  templInviteBox->GetNode()->Destroy();
  templInviteBox = nullptr;
}

void InviteWindow::OpenWindow() {
  if (window) window->Show();
  Refresh();
}

void InviteWindow::CloseWindow() {
  if (window) window->Hide();
}

void InviteWindow::Refresh() {
  for (InviteBox* box : inviteBoxes) box->Refresh();
}

void InviteWindow::Configure(const LayoutContext& layout) {
  window = layout.OptionalNodeRef("window");
  if (!window) window = &layout.Owner();
  templInviteBox = layout.OptionalComponentRef<InviteBox>("templInviteBox");
  inviteBoxContainer = layout.OptionalNodeRef("inviteBoxContainer");
  // At least 1, because BuildLines divides by it.
  columns = std::max(1, layout.Int("columns", 1));
  columnSpacing = layout.Float("columnSpacing", 0.0f);
  lineSpacing = layout.Float("lineSpacing", 0.0f);
}

void InviteWindow::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  registry.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  registry.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
  if (window) registry.RegisterNode(prefix + "window", window);
}

}  // namespace stall

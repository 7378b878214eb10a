/*
 * Builds a paged grid of guest lines from one template and shows, hides and refreshes it.
 * Configure must run before Init, because Init builds the lines from the template, container and
 * spacing it reads. Afterwards the list of boxes is the shared state: the pager receives their
 * nodes to choose what is visible, and Refresh updates their contents.
 */
#include "features/broadcast/InviteWindow.h"

#include <algorithm>
#include <stdexcept>

#include "core/GameController.h"
#include "engine/Node.h"
#include "features/broadcast/InviteBox.h"

namespace stall {

void InviteWindow::Init(GameController* controller) {
  gameController = controller;
  if (!gameController) throw std::runtime_error("InviteWindow: Init needs a GameController");
  BuildLines();
}

// Without a template or container no lines are made. A later call also returns here, because the
// template pointer is cleared once the lines exist.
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
    // The list's size before the push is this line's index, and the pager turns it into a place on
    // its page. In slot 3 with 2 columns, 3 % 2 = 1 and 3 / 2 = 1: one column right and one row
    // down from the template.
    const std::int32_t index = pager.SlotOf(static_cast<std::int32_t>(inviteBoxes.size()));
    line->position = start;
    line->position.x += columnSpacing * static_cast<float>(index % columns);
    line->position.y -= lineSpacing * static_cast<float>(index / columns);
    inviteBoxes.push_back(box);
  }
  // Destroyed only after the loop, since every line is copied from it.
  templInviteBox->GetNode()->Destroy();
  templInviteBox = nullptr;
  pager.Show(LineNodes());
}

std::vector<Node*> InviteWindow::LineNodes() const {
  std::vector<Node*> lines;
  for (InviteBox* box : inviteBoxes) lines.push_back(box->GetNode());
  return lines;
}

void InviteWindow::OpenWindow() {
  pager.page = 0;
  pager.Show(LineNodes());
  if (window) window->Show();
  Refresh();
}

void InviteWindow::OnNextPageClick() { pager.Next(LineNodes()); }

void InviteWindow::OnPreviousPageClick() { pager.Previous(LineNodes()); }

void InviteWindow::CloseWindow() {
  if (window) window->Hide();
}

// Includes lines on other pages, so turning a page needs no refresh of its own.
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
  pager.Configure(layout);
}

void InviteWindow::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  registry.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  registry.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
  registry.Register(prefix + "OnNextPageClick", [this](const ActionArgs&) { OnNextPageClick(); });
  registry.Register(prefix + "OnPreviousPageClick", [this](const ActionArgs&) { OnPreviousPageClick(); });
  if (window) registry.RegisterNode(prefix + "window", window);
}

}  // namespace stall

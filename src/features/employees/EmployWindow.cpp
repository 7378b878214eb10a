/*
 * Builds the offers for one stage and decides whether a press may hire. Init copies the stage id
 * and calls Refresh, which replaces the box group with a fresh copy of the stage's template and
 * gives each box its mission record. A press comes back through OnBuyButtonClick, which stores the
 * id before its checks; OnBuyMessageResult then hands that stored id to the game. An Employee
 * change rebuilds the group, so pointers from Boxes() must not be kept across a refresh.
 */
#include "features/employees/EmployWindow.h"

#include <stdexcept>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "features/employees/EmployBox.h"
#include "engine/widgets/MessageWindow.h"

namespace stall {

namespace {

// Depth first, a node before its children. No active check is made here; Refresh shows each box's
// node only after collecting it.
void CollectBoxes(const Node& node, std::vector<EmployBox*>& boxes) {
  if (auto* box = node.GetComponent<EmployBox>()) boxes.push_back(box);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectBoxes(*node.Child(i), boxes);
}

}  // namespace

GameController& EmployWindow::Game() const {
  if (!gameController) throw std::runtime_error("EmployWindow: used before Init(gameController)");
  return *gameController;
}

void EmployWindow::Init(GameController* controller) {
  gameController = controller;
  if (controller) controller->ListenToChanges(Event<GameChange>::Listener::Bind<&EmployWindow::OnGameChanged>(this));
  // Refresh works from this copy, not from the game's current stage.
  stageId = Game().stageId;
  Refresh();
}

void EmployWindow::OnGameChanged(GameChange changes) {
  if (Has(changes, GameChange::Employee)) Refresh();
}

void EmployWindow::Refresh() {
  if (employBoxGroup) {
    // Freed only at the end of the frame: unnamed until then, so a lookup by name finds the new group.
    employBoxGroup->SetName({});
    employBoxGroup->Destroy();
    employBoxGroup = nullptr;
  }
  // Stage 1 uses entry 0. With five templates stage 6 stops here, and since the old group is
  // already dropped, the window is left with no boxes.
  if (stageId < 1 || static_cast<std::size_t>(stageId) > employBoxGroupTemplates.size()) return;
  const Node* groupTemplate = employBoxGroupTemplates[static_cast<std::size_t>(stageId - 1)];
  if (!groupTemplate) return;
  if (!container) throw std::runtime_error("EmployWindow: container must be set before Init");

  employBoxGroup = Instantiate(*groupTemplate, container);
  employBoxGroup->position = Vec3{0.0f, 0.0f, 0.0f};
  employBoxGroup->scale = Vec3{1.0f, 1.0f, 1.0f};
  employBoxGroup->Show();

  GameController& game = Game();
  for (EmployBox* box : Boxes()) {
    const MissionInfo* record = game.missionInfos.Find(box->missionId);
    if (!record) throw std::runtime_error("No data! : missionId " + box->missionId);
    box->GetNode()->Show();
    box->Init(this, *record);
  }
}

std::vector<EmployBox*> EmployWindow::Boxes() const {
  std::vector<EmployBox*> boxes;
  if (employBoxGroup) CollectBoxes(*employBoxGroup, boxes);
  return boxes;
}

void EmployWindow::OpenWindow() {
  if (window) window->Show();
}

void EmployWindow::CloseWindow() {
  if (window) window->Hide();
}

void EmployWindow::OnBuyButtonClick(std::string_view missionId) {
  // Copied because the view belongs to the caller, and stored even when the press is then refused.
  selectedBuyMissionId = std::string(missionId);
  GameController& game = Game();
  const MissionInfo& mission = game.missionInfos.At(missionId);
  // Gems equal to the price are enough: 30 gems pay a price of 30, 29 are refused.
  if (game.gemCount < mission.costGem) {
    ShowRefusal(game.GetMessage("req_gem"));
    return;
  }
  if (game.playerLevel >= GameConst::EMPLOY_REQ_LEVEL) {
    OnBuyMessageResult(true);
    return;
  }
  ShowRefusal(Format(game.RequireMessage("req_employ_level"), {GameConst::EMPLOY_REQ_LEVEL}));
}

// The gem and level checks are made in OnBuyButtonClick; this forwards the id stored there, and
// false does nothing.
void EmployWindow::OnBuyMessageResult(bool result) {
  if (result) Game().OnEmployBuyClick(selectedBuyMissionId);
}

void EmployWindow::ShowRefusal(const std::string& text) {
  if (errorMessageWindow) errorMessageWindow->ShowMessage(text, {});
}

void EmployWindow::Configure(const LayoutContext& layout) {
  window = &layout.NodeRef("window");
  container = &layout.NodeRef("container");
  employBoxGroupTemplates.clear();
  for (const std::string& path : layout.TextList("employBoxGroupTemplates")) {
    if (path.empty()) {
      // Keeps the list aligned with the stages: in a, "", c the third stage still finds c at index
      // 2.
      employBoxGroupTemplates.push_back(nullptr);
      continue;
    }
    Node* group = layout.Root().Find(path);
    if (!group) layout.Fail("employBoxGroupTemplates", "node " + path + " not found");
    employBoxGroupTemplates.push_back(group);
  }
  errorMessageWindow = &layout.ComponentRef<MessageWindow>("errorMessageWindow");
  okMessageWindow = layout.OptionalComponentRef<MessageWindow>("okMessageWindow");
}

void EmployWindow::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  r.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  r.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
  const std::string buyAction = prefix + "OnBuyButtonClick";
  // The name is captured by value because the action runs after this function's local string is
  // gone.
  r.Register(buyAction,
             [this, buyAction](const ActionArgs& a) { OnBuyButtonClick(ActionRegistry::TextArg(a, 0, buyAction)); });
  const std::string resultAction = prefix + "OnBuyMessageResult";
  r.Register(resultAction, [this, resultAction](const ActionArgs& a) {
    OnBuyMessageResult(ActionRegistry::BoolArg(a, 0, resultAction));
  });
  if (window) r.RegisterNode(prefix + "window", window);
}

}  // namespace stall

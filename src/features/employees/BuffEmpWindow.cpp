/*
 * Matches one box to each buff-employee type and feeds it the mission records for the type's
 * current level. Configure collects the boxes and must run before Init, which passes the
 * controller on to them and subscribes to game changes. Refresh then runs on opening and whenever
 * a change includes buff employees, reading levels and records afresh from the game each time.
 */
#include "features/employees/BuffEmpWindow.h"

#include <stdexcept>

#include "core/GameController.h"
#include "data/MissionInfo.h"
#include "engine/Node.h"
#include "features/employees/BuffEmpBox.h"

namespace stall {

GameController& BuffEmpWindow::Game() const {
  if (!gameController) throw std::runtime_error("BuffEmpWindow: used before Init(gameController)");
  return *gameController;
}

void BuffEmpWindow::Init(GameController* controller) {
  gameController = controller;
  if (controller) controller->ListenToChanges(Event<GameChange>::Listener::Bind<&BuffEmpWindow::OnGameChanged>(this));
  for (BuffEmpBox* box : empBoxes) box->Init(controller);
}

void BuffEmpWindow::OnGameChanged(GameChange changes) {
  // One notification can carry several changes, so the flag is tested rather than compared for
  // equality. The window may be hidden at this point; it is refreshed all the same.
  if (Has(changes, GameChange::BuffEmployees)) Refresh();
}

void BuffEmpWindow::OpenWindow() {
  if (window) window->Show();
  Refresh();
}

void BuffEmpWindow::CloseWindow() {
  if (window) window->Hide();
}

void BuffEmpWindow::Refresh() {
  GameController& game = Game();
  // Configure insists on equal sizes, but the box list is public; the smaller size keeps the index
  // inside both lists.
  const std::size_t count = std::min(empBoxes.size(), MissionInfo::BUFF_EMP_TYPES.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string type(MissionInfo::BUFF_EMP_TYPES[i]);
    const std::int32_t level = game.GetCurrentBuffEmpLevel(type);
    const MissionInfo& ms = game.missionInfos.At(MissionInfo::GetBuffEmpMissionId(type, level));
    // At level 2 this is the record for level 3. At the top level there is no next record to look
    // up, so the box gets null and shows its final phase.
    const MissionInfo* next = level < MissionInfo::BUFF_EMP_MAX_LEVEL
                                  ? &game.missionInfos.At(MissionInfo::GetBuffEmpMissionId(type, level + 1))
                                  : nullptr;
    empBoxes[i]->Refresh(type, level, ms, next);
  }
}

void BuffEmpWindow::Configure(const LayoutContext& layout) {
  window = &layout.NodeRef("window");
  // Cleared so that configuring again replaces the boxes instead of adding to them.
  empBoxes.clear();
  for (Node* node : layout.NodeList("empBoxes")) {
    auto* box = node->GetComponent<BuffEmpBox>();
    if (!box) layout.Fail("empBoxes", "node " + node->Path() + " has no BuffEmpBox");
    empBoxes.push_back(box);
  }
  // Boxes are matched to types by position, so a missing or extra one would leave a type or a box
  // without its partner.
  if (empBoxes.size() != MissionInfo::BUFF_EMP_TYPES.size()) {
    layout.Fail("empBoxes", "needs one box per buff-employee type (alba, emo, delivery)");
  }
}

void BuffEmpWindow::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  r.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  r.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
  for (std::size_t i = 0; i < empBoxes.size(); ++i) {
    // Gives each box its own name space, such as "empBoxes.0.OnBuyButtonClick", so the same action
    // names do not collide. The boxes must already be configured for their labels and buttons to
    // be registered.
    empBoxes[i]->RegisterActions(r, prefix + "empBoxes." + std::to_string(i) + ".");
  }
  if (window) r.RegisterNode(prefix + "window", window);
}

}  // namespace stall

/*
 * Builds the mission list once from the stage's mission table and refills it on each opening. Init
 * stores the controller and clones the template line for each group; OpenWindow runs Refresh,
 * which works out the groups again and hands each line its representative mission and progress
 * text. Init needs the template and container that Configure reads from the layout.
 */
#include "features/missions/MissionWindow.h"

#include <stdexcept>
#include <string>

#include "core/GameController.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "features/missions/MissionBox.h"

namespace stall {

// The pointers lead into the caller's map, so the result must not outlive it. A later mission of a
// known group replaces the pointer but keeps the pair's place: group numbers 1, 2, 1 give two
// pairs, the first pointing at the third mission.
MissionWindow::GroupRepresentatives MissionWindow::ComputeGroupRepresentatives(const MissionInfo::Map& missions) {
  GroupRepresentatives groups;
  for (const auto& [id, mission] : missions) {
    bool found = false;
    for (auto& [groupNo, representative] : groups) {
      if (groupNo == mission.missionGroupNo) {
        representative = &mission;
        found = true;
        break;
      }
    }
    if (!found) groups.emplace_back(mission.missionGroupNo, &mission);
  }
  return groups;
}

std::string MissionWindow::GroupProgress(const GameController& game, std::int32_t groupNo) {
  std::int32_t total = 0;
  std::int32_t cleared = 0;
  const MissionInfo* last = nullptr;
  for (const auto& [id, mission] : game.missionInfos) {
    if (mission.missionGroupNo != groupNo) continue;
    ++total;
    if (mission.isClear) ++cleared;
    last = &mission;
  }
  // The last mission alone decides, so a group whose last mission is clear gives empty text even
  // with an earlier one open. Four missions, two clear and the last open, give "2/4" below.
  if (!last || last->isClear) return {};
  if (total > 1) return Format("{0}/{1}", {cleared, total});
  if (last->missionType == MissionInfo::MISSION_TYPE_MAXLEVEL) {
    return Format("Lv.{0}/{1}", {game.playerLevel, PlayerLevelInfo::MAX_LEVEL});
  }
  return {};
}

void MissionWindow::Init(GameController* controller) {
  gameController = controller;
  if (!gameController) throw std::runtime_error("MissionWindow: Init needs a GameController");
  BuildLines();
}

void MissionWindow::BuildLines() {
  // A second Init throws here as well, because the first one clears the template pointer.
  if (!templateMissionBox || !missionBoxContainer) {
    throw std::runtime_error("MissionWindow: templateMissionBox and missionBoxContainer must be set before Init");
  }
  const Node& templateNode = *templateMissionBox->GetNode();
  const Vec3 start = templateNode.position;
  for (const auto& [groupNo, mission] : ComputeGroupRepresentatives(gameController->missionInfos)) {
    Node* line = Instantiate(templateNode, missionBoxContainer);
    line->position = start;
    // The size counts the lines already placed: with a spacing of 50, the third line sits 100
    // below the template.
    line->position.y -= lineSpacing * static_cast<float>(missionBoxes.size());
    auto* box = line->GetComponent<MissionBox>();
    box->Refresh(*mission);
    line->Show();
    line->scale = Vec3{1.0f, 1.0f, 1.0f};
    missionBoxes.push_back(box);
  }
  // Destroyed only after the loop, since templateNode refers to this node and each line is copied
  // from it.
  templateMissionBox->GetNode()->Destroy();
  templateMissionBox = nullptr;
}

void MissionWindow::OpenWindow() {
  Refresh();
  if (window) window->Show();
}

void MissionWindow::CloseWindow() {
  if (window) window->Hide();
}

void MissionWindow::Refresh() {
  if (!gameController) throw std::runtime_error("MissionWindow: used before Init(gameController)");
  const GroupRepresentatives groups = ComputeGroupRepresentatives(gameController->missionInfos);
  for (std::size_t i = 0; i < missionBoxes.size(); ++i) {
    // Matched by number, not by position, so a table listing group 2 first still shows group 1 on
    // the first line.
    const auto groupNo = static_cast<std::int32_t>(i + 1);
    const MissionInfo* representative = nullptr;
    for (const auto& [no, mission] : groups) {
      if (no == groupNo) representative = mission;
    }
    if (!representative) {
      throw std::runtime_error("MissionWindow: mission group " + std::to_string(groupNo) +
                               " has no mission in the stage's mission table (groups must be numbered 1, 2, 3 ...)");
    }
    missionBoxes[i]->Refresh(*representative);
    missionBoxes[i]->ShowProgress(GroupProgress(*gameController, groupNo));
  }
}

void MissionWindow::Configure(const LayoutContext& layout) {
  window = &layout.NodeRef("window");
  missionBoxContainer = &layout.NodeRef("missionBoxContainer");
  templateMissionBox = &layout.ComponentRef<MissionBox>("templateMissionBox");
  lineSpacing = layout.Float("lineSpacing", 0.0f);
}

void MissionWindow::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  r.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  r.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
  if (window) r.RegisterNode(prefix + "window", window);
}

}  // namespace stall

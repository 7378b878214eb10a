// The mission window: one line per mission group of the stage, a group counting as done when its
// last mission in table order is clear, with how far the group has come. Display only; lines are
// built once and refreshed on opening.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/GameWindow.h"
#include "data/MissionInfo.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class MissionBox;
class Node;

class MissionWindow : public Component, public Configurable, public ActionSource, public GameWindow {
 public:
  // Group number and its last mission in table order, groups in order of first appearance.
  using GroupRepresentatives = std::vector<std::pair<std::int32_t, const MissionInfo*>>;

  Node* window = nullptr;
  Node* missionBoxContainer = nullptr;
  MissionBox* templateMissionBox = nullptr;
  GameController* gameController = nullptr;
  std::vector<MissionBox*> missionBoxes;

  // Stores the reference, builds one line per group and destroys the template.
  void Init(GameController* gameController) override;
  // Refreshes, then shows; a refresh that fails leaves the window hidden.
  void OpenWindow() override;
  void CloseWindow() override;
  // Line i shows group i + 1; throws std::runtime_error naming a group number that has no mission.
  void Refresh();

  static GroupRepresentatives ComputeGroupRepresentatives(const MissionInfo::Map& missions);
  // How far a group has come: "2/4" missions cleared, "Lv.12/40" for a lone main-level goal; empty
  // for a lone mission without a count and for a done group (its check mark says it).
  static std::string GroupProgress(const GameController& game, std::int32_t groupNo);

  // Keys: window, missionBoxContainer, templateMissionBox.
  // Reference pixels from one group's line to the next, downwards (layout).
  float lineSpacing = 0.0f;

  void Configure(const LayoutContext& layout) override;
  // "OpenWindow", "CloseWindow", "Refresh"; node window.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  void BuildLines();
};

}  // namespace stall

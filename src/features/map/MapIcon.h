// One stall of the map: which of its marks show for the current stage and the missions' state.
// Display only; the map window refreshes it.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class Node;

class MapIcon : public Component, public Configurable {
 public:
  // Layout: the stage this icon stands for and its marks (each may be absent).
  std::int32_t stageId = 0;
  Node* park = nullptr;
  Node* checkIcon = nullptr;
  Node* questionIcon = nullptr;
  Node* foodIcon = nullptr;
  Node* stageLabel = nullptr;
  GameController* gameController = nullptr;

  void Init(GameController* gameController);
  // Passed, current, open or out of reach, against the current stage and IsAllMissionClear.
  void Refresh();

  // Keys: stageId, park, checkIcon, questionIcon, foodIcon, stageLabel.
  void Configure(const LayoutContext& layout) override;
};

}  // namespace stall

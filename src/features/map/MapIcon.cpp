/*
 * Decides which marks of one map stall are shown. Refresh compares the icon's stage with the
 * game's current one and needs a controller from Init first, or it throws.
 */
#include "features/map/MapIcon.h"

#include <stdexcept>

#include "core/GameController.h"
#include "engine/Node.h"

namespace stall {

namespace {

void SetShown(Node* node, bool shown) {
  // Marks are optional in the layout, so null is skipped.
  if (node) node->SetActive(shown);
}

}  // namespace

void MapIcon::Init(GameController* controller) { gameController = controller; }

void MapIcon::Refresh() {
  if (!gameController) throw std::runtime_error("MapIcon: used before Init(gameController)");
  const std::int64_t current = gameController->stageId;
  const bool allClear = gameController->IsAllMissionClear();
  const bool passed = stageId < current;
  const bool isCurrent = stageId == current;
  // With stage 3 current and its missions clear, stage 4 opens and stage 5 keeps the question
  // mark; with missions left, 4 keeps it too.
  const bool canOpen = stageId == current + 1 && allClear;
  const bool reachable = passed || isCurrent || canOpen;

  SetShown(park, isCurrent);
  SetShown(checkIcon, passed || (isCurrent && allClear));
  SetShown(questionIcon, !reachable);
  SetShown(foodIcon, reachable);
  SetShown(stageLabel, reachable);
}

void MapIcon::Configure(const LayoutContext& layout) {
  stageId = layout.Int("stageId", 0);
  park = layout.OptionalNodeRef("park");
  checkIcon = layout.OptionalNodeRef("checkIcon");
  questionIcon = layout.OptionalNodeRef("questionIcon");
  foodIcon = layout.OptionalNodeRef("foodIcon");
  stageLabel = layout.OptionalNodeRef("stageLabel");
}

}  // namespace stall

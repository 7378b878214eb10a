/*
 * Copies the stage's background and front layer under this node, then adds the objects of the
 * missions already cleared. Configure has to supply the templates before LoadStageScenery runs.
 * The controller is stored first, because CreateStageLayer reads the stage from it; CreateShopItem
 * needs only the templates.
 */
#include "play/SceneryController.h"

#include <stdexcept>

#include "core/GameController.h"
#include "engine/Node.h"
#include "engine/text/Format.h"

namespace stall {

void SceneryController::LoadStageScenery(GameController* controller) {
  gameController = controller;
  if (!controller) return;
  stageBackground = CreateStageLayer(stageBackgroundTemplates, "stageBackgroundTemplates", STAGE_BACKGROUND_Z);
  stageExtra = CreateStageLayer(stageExtraTemplates, "stageExtraTemplates", STAGE_EXTRA_Z);
  for (const auto& [id, mission] : controller->missionInfos) {
    if (mission.isClear) CreateShopItem(mission.missionId);
  }
}

Node* SceneryController::CreateStageLayer(const std::vector<Node*>& templates, const char* key, float z) {
  // An empty list means a layout without this layer, whereas a list too short for the stage is an
  // error.
  if (templates.empty()) return nullptr;
  const std::int32_t stageId = gameController->stageId;
  // With 6 entries, stage 1 takes entry 0 and stage 6 entry 5; stage 0 or 7 throws.
  if (stageId < 1 || static_cast<std::size_t>(stageId) > templates.size()) {
    throw std::runtime_error(Format("SceneryController: no {0} entry for stage {1} (the layout lists {2})",
                                    {key, stageId, static_cast<std::int64_t>(templates.size())}));
  }
  Node* layer = Instantiate(*templates[static_cast<std::size_t>(stageId - 1)], GetNode());
  // Replaces the position copied from the template, so the layer sits at the node's origin and
  // only its depth differs.
  layer->position = {0.0f, 0.0f, z};
  layer->Show();
  return layer;
}

void SceneryController::CreateShopItem(std::string_view missionId) {
  Node* itemTemplate = nullptr;
  if (missionId == SPEAKER_MISSION_ID) itemTemplate = speakerTemplate;
  else if (missionId == UMBRELLA_MISSION_ID) itemTemplate = umbrellaTemplate;
  // Covers both an id without an object and an object without a template, so LoadStageScenery can
  // pass in every cleared mission unfiltered.
  if (!itemTemplate) return;
  // Under the template's own parent, so the copy stands where the template does.
  Node* parent = itemTemplate->Parent() ? itemTemplate->Parent() : GetNode();
  Instantiate(*itemTemplate, parent)->Show();
}

void SceneryController::Configure(const LayoutContext& layout) {
  if (layout.Has("stageBackgroundTemplates")) stageBackgroundTemplates = layout.NodeList("stageBackgroundTemplates");
  if (layout.Has("stageExtraTemplates")) stageExtraTemplates = layout.NodeList("stageExtraTemplates");
  speakerTemplate = layout.OptionalNodeRef("speakerTemplate");
  umbrellaTemplate = layout.OptionalNodeRef("umbrellaTemplate");
}

}  // namespace stall

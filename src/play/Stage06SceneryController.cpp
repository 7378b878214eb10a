/*
 * Shows on the last stage what the player has gained: a character for each kind of hired employee,
 * the menu foods and the total bunsik object. Init subscribes to GameController's changes and
 * draws everything once; afterwards OnGameChanged redraws only the groups named in the change
 * flags. What is visible is derived anew from the mission records each time, so nothing here has
 * to be saved.
 */
#include "play/Stage06SceneryController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "data/MissionInfo.h"
#include "data/Utils.h"
#include "engine/Node.h"
#include "engine/text/Format.h"

namespace stall {

void Stage06SceneryController::Init(GameController* controller) {
  gameController = controller;
  // Subscribes before the stage check, so changes are also delivered on earlier stages, where the
  // root is hidden.
  if (controller) controller->ListenToChanges(Event<GameChange>::Listener::Bind<&Stage06SceneryController::OnGameChanged>(this));
  if (!controller || controller->stageId < GameConst::MAX_STAGE_ID) {
    if (root) root->Hide();
    return;
  }
  if (root) root->Show();
  if (totalBunsikRoot) totalBunsikRoot->Hide();
  for (Node* food : foods) food->Hide();
  Refresh();
}

// The flags are tested independently, as one notification can carry several changes.
void Stage06SceneryController::OnGameChanged(GameChange changes) {
  if (Has(changes, GameChange::BuffEmployees)) RefreshEmpCharacters();
  if (Has(changes, GameChange::ShopItems)) RefreshFoods();
  if (Has(changes, GameChange::TotalBunsik)) RefreshTotalBunsik();
}

void Stage06SceneryController::Refresh() {
  RefreshEmpCharacters();
  RefreshFoods();
  RefreshTotalBunsik();
}

void Stage06SceneryController::RefreshEmpCharacters() {
  // Iterates by reference so that each slot is really nulled; otherwise a slot left empty below
  // would keep a pointer to a destroyed node.
  for (Node*& character : empCharacters) {
    if (character) character->Destroy();
    character = nullptr;
  }
  if (!gameController) return;
  for (std::size_t slot = 0; slot < empCharacters.size(); ++slot) {
    // Slot numbers follow the order of BUFF_EMP_TYPES, which TemplateFor relies on too.
    const MissionInfo* mission = gameController->GetLastBuffEmpMissionInfo(MissionInfo::BUFF_EMP_TYPES[slot]);
    if (!mission || mission->clearCount <= 0) continue;
    Node* characterTemplate = TemplateFor(slot, mission->missionId);
    if (!characterTemplate) continue;
    Node* parent = characterTemplate->Parent() ? characterTemplate->Parent() : GetNode();
    empCharacters[slot] = Instantiate(*characterTemplate, parent);
    empCharacters[slot]->Show();
  }
}

// Slots 0 and 1 have one fixed template, possibly null, which the caller skips. Other slots take
// the number in the mission id as a level counted from 1: level 3 uses entry 2, and with three
// entries level 4 throws.
Node* Stage06SceneryController::TemplateFor(std::size_t slot, std::string_view missionId) const {
  if (slot == 0) return albaTemplate;
  if (slot == 1) return emoTemplate;
  const std::int32_t level = Utils::ExtractNumberFromString(missionId);
  if (level < 1 || static_cast<std::size_t>(level) > deliveryTemplates.size()) {
    throw std::runtime_error(Format("Stage06SceneryController: no deliveryTemplates entry for {0} (level {1}; the "
                                    "layout lists {2})",
                                    {std::string(missionId), level, static_cast<std::int64_t>(deliveryTemplates.size())}));
  }
  return deliveryTemplates[static_cast<std::size_t>(level - 1)];
}

void Stage06SceneryController::RefreshFoods() {
  if (!gameController) return;
  const std::size_t count = std::min(foods.size(), static_cast<std::size_t>(FOOD_MISSION_COUNT));
  for (std::size_t i = 0; i < count; ++i) {
    // Mission numbers start at 1, so foods[0] belongs to mission 1 and the layout's order matters.
    const std::string missionId = Format(FOOD_MISSION_ID_FORMAT, {static_cast<std::int64_t>(i + 1)});
    foods[i]->SetActive(IsMissionClear(missionId));
  }
}

void Stage06SceneryController::RefreshTotalBunsik() {
  if (!gameController || !totalBunsikRoot) return;
  totalBunsikRoot->SetActive(IsMissionClear(TOTAL_BUNSIK_MISSION_ID));
}

// An id without a record counts as not cleared. Callers must have checked gameController.
bool Stage06SceneryController::IsMissionClear(std::string_view missionId) const {
  const MissionInfo* mission = gameController->missionInfos.Find(missionId);
  return mission && mission->isClear;
}

void Stage06SceneryController::Configure(const LayoutContext& layout) {
  root = layout.OptionalNodeRef("root");
  albaTemplate = layout.OptionalNodeRef("albaTemplate");
  emoTemplate = layout.OptionalNodeRef("emoTemplate");
  if (layout.Has("deliveryTemplates")) deliveryTemplates = layout.NodeList("deliveryTemplates");
  totalBunsikRoot = layout.OptionalNodeRef("totalBunsikRoot");
  if (layout.Has("foods")) foods = layout.NodeList("foods");
  // A further food would have no mission to show it, so the layout is rejected.
  if (foods.size() > static_cast<std::size_t>(FOOD_MISSION_COUNT)) {
    layout.Fail("foods", "lists more than the 7 menu foods");
  }
}

}  // namespace stall

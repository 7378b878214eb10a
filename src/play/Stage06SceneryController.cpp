#include "play/Stage06SceneryController.h"

namespace stall {

void Stage06SceneryController::Init(GameController* controller) { gameController = controller; }

void Stage06SceneryController::Refresh() {
  RefreshEmpCharacters();
  RefreshFoods();
  RefreshTotalBunsik();
}

// The stage-6 decorations come with the scenery work.
void Stage06SceneryController::RefreshEmpCharacters() {}
void Stage06SceneryController::RefreshFoods() {}
void Stage06SceneryController::RefreshTotalBunsik() {}

void Stage06SceneryController::Configure(const LayoutContext& /*layout*/) {}

}  // namespace stall

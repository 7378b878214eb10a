#include "play/SceneryController.h"

namespace stall {

// The stall's objects come with the scenery work; until then the layout's scenery stands as is.
void SceneryController::LoadStageScenery(GameController* controller) { gameController = controller; }

void SceneryController::CreateShopItem(std::string_view /*missionId*/) {}

void SceneryController::Configure(const LayoutContext& /*layout*/) {}

}  // namespace stall

// Builds the stall's scenery for the stage and places the objects that bought shop items bring.
// Must not read or write the save store: the mission records already say what was bought.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;

class SceneryController : public Component, public Configurable {
 public:
  GameController* gameController = nullptr;

  // Builds the stage scenery; called while GameController initialises.
  void LoadStageScenery(GameController* gameController);
  // Adds the object a bought shop item brings.
  void CreateShopItem(std::string_view missionId);

  // No settings yet.
  void Configure(const LayoutContext& layout) override;
};

}  // namespace stall

// What the player could buy right now, by the prices the purchase checks: the HUD's marks and the
// windows' buttons ask here, so the rule stands once. Reads the game's state; changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/MissionInfo.h"

namespace stall {

class GameController;

class Affordability {
 public:
  // A next level the level-up window offers can be paid now (money; gems for the mukbang level,
  // which the last stage alone offers).
  static bool AnyLevelUp(const GameController& game);
  // The item is not bought yet and the money and gems cover both its prices.
  static bool ShopItem(const GameController& game, const MissionInfo& item);
  // An item of the stage is unlocked, not bought, allowed at this level and paid for now.
  static bool AnyShopItem(const GameController& game);
  // The item that must be bought before this one, for the chain sauce_level_01..05, buy_building,
  // buy_univ; nothing for any other id and for the first sauce.
  static std::optional<std::string> ShopPrerequisite(std::string_view missionId);

  Affordability() = delete;
};

}  // namespace stall

/*
 * Answers whether a purchase is possible now by comparing the game's money, gems, levels and
 * missions with the prices in its records. AnyLevelUp looks up the next record of each level track
 * through NextOf, while AnyShopItem combines the price check of ShopItem with the unlock chain
 * from ShopPrerequisite.
 */
#include "core/Affordability.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "data/Utils.h"
#include "engine/text/Format.h"

namespace stall {

namespace {

constexpr std::string_view kSaucePrefix = "sauce_level_";
constexpr std::string_view kBuilding = "buy_building";
constexpr std::string_view kUniversity = "buy_univ";

// The record of the level after level, or null at the top (or outside the list).
template <class Info>
const Info* NextOf(const std::vector<std::shared_ptr<const Info>>& levels, std::int32_t level, std::int32_t maxLevel) {
  // The level is itself the index: level 3 reads levels[3] and returns the record its nextInfo
  // points to. The bare pointer stays owned by that record, and callers must expect null.
  if (level < 0 || level >= maxLevel || static_cast<std::size_t>(level) >= levels.size()) return nullptr;
  const auto& current = levels[static_cast<std::size_t>(level)];
  return current ? current->nextInfo.get() : nullptr;
}

}  // namespace

bool Affordability::AnyLevelUp(const GameController& game) {
  const auto* main = NextOf(game.playerLevelInfos, game.playerLevel, PlayerLevelInfo::MAX_LEVEL);
  if (main && game.moneyCount >= main->cost) return true;
  const auto* gem = NextOf(game.gemLevelInfos, game.gemLevel, GemLevelInfo::MAX_LEVEL);
  if (gem && game.moneyCount >= gem->cost) return true;
  // Below the last stage the answer ends here, so the mukbang level, paid in gems, is not
  // considered.
  if (game.stageId < GameConst::MAX_STAGE_ID) return false;
  const auto* mukbang = NextOf(game.mukbangLevelInfos, game.mukbangLevel, MukbangLevelInfo::MAX_LEVEL);
  return mukbang && game.gemCount >= mukbang->gemCost;
}

// Looks at price and purchase only; the unlock chain and the level requirement are added by
// AnyShopItem.
bool Affordability::ShopItem(const GameController& game, const MissionInfo& item) {
  return !item.isClear && game.moneyCount >= item.costMoney && game.gemCount >= item.costGem;
}

bool Affordability::AnyShopItem(const GameController& game) {
  for (const auto& [id, mission] : game.missionInfos) {
    if (mission.missionType != MissionInfo::MISSION_TYPE_SHOP || !ShopItem(game, mission)) continue;
    if (mission.buffType == MissionInfo::BUFF_TYPE_AUTO_AVOID && game.playerLevel < GameConst::EMPLOY_REQ_LEVEL) continue;
    const std::optional<std::string> prerequisite = ShopPrerequisite(mission.missionId);
    const MissionInfo* before = prerequisite ? game.missionInfos.Find(*prerequisite) : nullptr;
    // A prerequisite missing from the mission list locks the item just like an unbought one.
    if (prerequisite && (!before || !before->isClear)) continue;
    return true;
  }
  return false;
}

std::optional<std::string> Affordability::ShopPrerequisite(std::string_view missionId) {
  const bool isUniversity = missionId == kUniversity;
  const bool isBuilding = missionId == kBuilding;
  if (!isUniversity && !isBuilding && !missionId.starts_with(kSaucePrefix)) return std::nullopt;
  // For the two buildings the number only has to pass the test below, since both return before n -
  // 1 is used.
  const std::int32_t n = isUniversity ? 7 : isBuilding ? 6 : Utils::ExtractNumberFromString(missionId);
  if (n <= 1) return std::nullopt;
  if (isUniversity) return std::string(kBuilding);
  if (isBuilding) return "sauce_level_05";
  // D2 pads to two digits to match the ids: sauce_level_03 gives n = 3 and so "sauce_level_02".
  return Format("sauce_level_{0:D2}", {n - 1});
}

}  // namespace stall

// Level-ups: the main level and the gem-luck level paid in won, the mukbang level paid in gems.
#include <string>

#include "core/GameController.h"
#include "save/GameDB.h"

namespace stall {

// Both the top level and a missing next row end the call before a purchase is built, so next is
// never read when empty.
void GameController::OnMainLevelupClick() {
  if (playerLevel >= TopLevel(playerLevelInfos)) return;
  const auto& next = playerLevelInfo().nextInfo;
  if (!next) return;
  Purchase levelUp;
  levelUp.money = next->cost;
  levelUp.apply = [this] {
    playerLevel += 1;
    // The main level is saved under its stage; the gem and mukbang levels are saved without one.
    DB().SavePlayerLevel(stageId, playerLevel);
  };
  levelUp.changes = GameChange::MainLevel;
  Buy(levelUp);
}

void GameController::OnGemLevelupClick() {
  if (gemLevel >= TopLevel(gemLevelInfos)) return;
  const auto& next = gemLevelInfo().nextInfo;
  if (!next) return;
  Purchase levelUp;
  levelUp.money = next->cost;
  // The level rises only inside apply, as part of the purchase, so building levelUp changes
  // nothing by itself.
  levelUp.apply = [this] {
    gemLevel += 1;
    DB().SaveGemLevel(gemLevel);
  };
  levelUp.changes = GameChange::GemLevel;
  Buy(levelUp);
}

void GameController::OnMukbangLevelUpButtonClick() {
  if (mukbangLevel >= TopLevel(mukbangLevelInfos)) return;
  const auto& next = mukbangLevelInfo().nextInfo;
  if (!next) {
    ShowError("req_gem");
    return;
  }
  Buy(MukbangLevelUp(*next, "req_gem"));
}

// The same purchase as the button's, but without a shortage message, and a missing next row ends
// it silently.
void GameController::BuyMukbangLevelUp() {
  if (mukbangLevel >= TopLevel(mukbangLevelInfos)) return;
  const auto& next = mukbangLevelInfo().nextInfo;
  if (!next) return;
  Buy(MukbangLevelUp(*next, {}));
}

// Only describes the purchase; nothing is paid or raised until a caller hands it to Buy.
Purchase GameController::MukbangLevelUp(const MukbangLevelInfo& next, std::string_view shortOfGems) {
  Purchase levelUp;
  levelUp.gems = next.gemCost;
  levelUp.shortOfGems = shortOfGems;
  levelUp.apply = [this] {
    mukbangLevel += 1;
    DB().SaveMukbangLevel(mukbangLevel);
  };
  levelUp.changes = GameChange::MukbangLevel;
  return levelUp;
}

// Returns the first match in map order, or null when there is none, which clearIf accepts.
MissionInfo* GameController::FindMaxLevelMission(MissionInfo::Map& missions) {
  for (auto& [id, mission] : missions) {
    if (mission.missionType == MissionInfo::MISSION_TYPE_MAXLEVEL) return &mission;
  }
  return nullptr;
}

}  // namespace stall

// Level-ups: the main level and the gem-luck level paid in won, the mukbang level paid in gems.
#include <limits>
#include <string>

#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/store/KeyValueStore.h"
#include "play/GameActionController.h"
#include "save/GameDB.h"
#include "ui/GameUIController.h"
#include "ui/LevelupWindow.h"

namespace stall {

namespace {

// The top level of a level list: the level of its last record (0 for an empty list).
template <class List>
std::int32_t TopLevel(const List& list) {
  // A list whose last entry is null also counts as level 0. With top level 0, each caller's test
  // "level >= TopLevel" holds for any level from 0 up, so such a list sells nothing.
  return list.empty() || !list.back() ? 0 : list.back()->level;
}

}  // namespace

// Runs in three stages: tests that leave the game untouched, the paid change inside KeepChange,
// then mission, labels and sound. A false KeepChange ends the method before the last stage.
void GameController::OnMainLevelupClick() {
  if (playerLevel >= TopLevel(playerLevelInfos)) return;
  const auto& next = playerLevelInfo().nextInfo;
  if (!next) return;
  // Copied out while playerLevel still names the level being left, because the change below raises
  // it.
  const std::int64_t cost = next->cost;
  if (moneyCount < cost) return;

  if (!KeepChange([&] {
    // Paying and rising are one change: never the money without the level.
    StoreTransaction transaction(DB().Store());
    moneyCount = SaturatingSub(moneyCount, cost, "money");
    DB().SaveMoneyCount(moneyCount);
    playerLevel += 1;
    // The main level is saved under the stage id, unlike the gem and mukbang levels, which are
    // saved without one.
    DB().SavePlayerLevel(stageId, playerLevel);
    transaction.Commit();
  })) {
    return;
  }

  // True just after the last level is bought: with top level 50, the step from 49 to 50 clears the
  // mission. Later clicks stop at the first test, so they do not reach this reward again.
  if (playerLevel >= TopLevel(playerLevelInfos)) {
    if (MissionInfo* mission = FindMaxLevelMission(missionInfos)) HandleMissionCliear(*mission);
  }

  if (gameUIController) {
    gameUIController->RefreshMoneyLabel(moneyCount);
    gameUIController->RefreshOnAirButton();
  }
  if (levelupWindow) levelupWindow->RefreshMainLevelup();
  PlayBuySound();
}

// Same order as OnMainLevelupClick, with gemLevel and its own list. It has no top-level mission
// and leaves the on-air button alone.
void GameController::OnGemLevelupClick() {
  if (gemLevel >= TopLevel(gemLevelInfos)) return;
  const auto& next = gemLevelInfo().nextInfo;
  if (!next) return;
  const std::int64_t cost = next->cost;
  if (moneyCount < cost) return;

  if (!KeepChange([&] {
    StoreTransaction transaction(DB().Store());
    moneyCount = SaturatingSub(moneyCount, cost, "money");
    DB().SaveMoneyCount(moneyCount);
    gemLevel += 1;
    DB().SaveGemLevel(gemLevel);
    transaction.Commit();
  })) {
    return;
  }

  if (gameUIController) gameUIController->RefreshMoneyLabel(moneyCount);
  if (levelupWindow) levelupWindow->RefreshGemLevelup();
  PlayBuySound();
}

// Chooses between buying and the error message; the payment itself is in BuyMukbangLevelUp.
void GameController::OnMukbangLevelUpButtonClick() {
  if (mukbangLevel >= TopLevel(mukbangLevelInfos)) return;
  const auto& next = mukbangLevelInfo().nextInfo;
  if (next && gemCount >= next->gemCost) {
    BuyMukbangLevelUp();
  } else {
    ShowError("req_gem");
  }
}

// Repeats the click handler's tests, so a direct call cannot pay beyond the top level or with too
// few gems. Here a shortage returns silently.
void GameController::BuyMukbangLevelUp() {
  if (mukbangLevel >= TopLevel(mukbangLevelInfos)) return;
  const auto& next = mukbangLevelInfo().nextInfo;
  if (!next) return;
  const std::int64_t gemCost = next->gemCost;
  if (gemCount < gemCost) return;

  if (!KeepChange([&] {
    // Gems and level are committed together, so a stop in between cannot save the payment without
    // the level.
    StoreTransaction transaction(DB().Store());
    gemCount = SaturatingSub(gemCount, gemCost, "gems");
    DB().SaveGemCount(gemCount);
    mukbangLevel += 1;
    DB().SaveMukbangLevel(mukbangLevel);
    transaction.Commit();
  })) {
    return;
  }

  if (gameUIController) gameUIController->RefreshGemLabel();
  if (levelupWindow) levelupWindow->RefreshMukbangLevelup();
  PlayBuySound();

  // Comes after the payment is committed; HandleMissionCliear then adds the mission's gems to the
  // reduced gemCount and refreshes the gem label itself.
  if (mukbangLevel >= TopLevel(mukbangLevelInfos)) {
    HandleMissionCliear(missionInfos.At(MUKBANG_LEVEL_MISSION_ID));
  }
}

// Returns the first match in map order as a pointer into the given map, so the caller changes the
// stored mission and not a copy. With no such mission it returns nullptr, which OnMainLevelupClick
// skips.
MissionInfo* GameController::FindMaxLevelMission(MissionInfo::Map& missions) {
  for (auto& [id, mission] : missions) {
    if (mission.missionType == MissionInfo::MISSION_TYPE_MAXLEVEL) return &mission;
  }
  return nullptr;
}

}  // namespace stall

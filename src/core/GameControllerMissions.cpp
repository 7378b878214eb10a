// Missions and stage progression: clearing, the next-stage questions, the stage-6 reward.
#include <limits>
#include <string>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Format.h"
#include "save/GameDB.h"
#include "engine/widgets/MessageWindow.h"
#include "ui/ShortcutPlayer.h"

namespace stall {

// The cleared flag and the gems are committed together, and listeners are told only after that.
void GameController::HandleMissionCliear(MissionInfo& mission) {
  if (!KeepChange([&] {
    StoreTransaction transaction(DB().Store());
    ClearMission(mission);
    transaction.Commit();
  })) {
    return;
  }
  changed.Invoke(GameChange::Gems | GameChange::Missions);
}

// Opens no transaction and sends no event, so the caller must do both. It pays clearGem on every
// call without looking at isClear; clearIf makes that test for its callers.
void GameController::ClearMission(MissionInfo& mission) {
  mission.isClear = true;
  DB().SaveIsMissionClear(mission.missionId, true);
  gemCount = SaturatingAdd(gemCount, mission.clearGem, "gems");
  DB().SaveGemCount(gemCount);
}

// Must run inside a KeepChange with an open transaction, as it may write several missions and gem
// sums. It can be run again at no cost, since missions already clear are passed over.
GameController::MissionsCleared GameController::ClearCompletedMissions() {
  MissionsCleared cleared;
  const auto clearIf = [&](MissionInfo* mission, bool completed) {
    if (mission == nullptr || mission->isClear || !completed) return;
    ClearMission(*mission);
    cleared.any = true;
  };
  // The test for an empty table keeps a mission from completing when no levels are loaded.
  clearIf(FindMaxLevelMission(missionInfos),
          !playerLevelInfos.empty() && playerLevel >= TopLevel(playerLevelInfos));
  clearIf(missionInfos.Find(MUKBANG_LEVEL_MISSION_ID),
          !mukbangLevelInfos.empty() && mukbangLevel >= TopLevel(mukbangLevelInfos));
  // Without the first test, a MAX_LEVEL of 0 would count as reached at guest level 0.
  clearIf(missionInfos.Find(GUEST_LEVEL_MISSION_ID), GuestInfo::MAX_LEVEL > 0 && guestOpenLevel >= GuestInfo::MAX_LEVEL);
  clearIf(missionInfos.Find(SUBSCRIBER_MISSION_ID), subscriberCount >= GameConst::MISSION_SUBSCRIBER_COUNT);
  // A type's fifth hire clears its first level, whichever level's button made it.
  for (std::string_view type : MissionInfo::BUFF_EMP_TYPES) {
    MissionInfo* first = missionInfos.Find(MissionInfo::GetBuffEmpMissionId(type, 1));
    clearIf(first, first != nullptr && first->clearCount >= MissionInfo::BUFF_EMP_MAX_COUNT);
  }
  // Comes last because the clears above may complete the set it checks, so one pass can settle
  // both.
  MissionInfo* reward = missionInfos.Find(TOTAL_BUNSIK_MISSION_ID);
  if (reward != nullptr && !reward->isClear && CheckTotalBunsikMissionClear()) {
    DB().SaveIsNoticeDone(TOTAL_BUNSIK_NOTICE_ID, true);
    clearIf(reward, true);
    cleared.totalBunsik = true;
  }
  return cleared;
}

// An empty mission table counts as all clear.
bool GameController::IsAllMissionClear() const {
  for (const auto& [id, mission] : missionInfos) {
    if (!mission.isClear) return false;
  }
  return true;
}

// Leaving a stage takes two answers: the first leads to the price check, the second to the
// purchase. On the last stage the button plays the ending instead.
void GameController::OnNextStageButtonClick() {
  if (stageId >= GameConst::MAX_STAGE_ID) {
    if (shortCutPlayer) shortCutPlayer->PlayEndingCuts();
    return;
  }
  // Formatted before anything opens, so a missing text leaves the screen as it was.
  const std::string text = Format(RequireMessage("next_stage_dialog"), {stageInfo.nextStageCost});
  if (mapWindow) mapWindow->OpenWindow();
  if (okMessageWindow) okMessageWindow->ShowMessage(text, [this](bool result) { OnNextStageDialogResult(result); });
}

void GameController::OnNextStageDialogResult(bool result) {
  if (!result) {
    if (mapWindow) mapWindow->CloseWindow();
    return;
  }
  // Falling short ends the call with the map still open; only a "no" closes it.
  if (!CanPay(NextStagePurchase())) return;
  const std::string text = Format(RequireMessage("next_stage_ok"), {GetCurrStageFoodName()});
  if (okMessageWindow) {
    okMessageWindow->ShowMessage(text, [this](bool answer) { OnNextStageFinalDialogResult(answer); });
  }
}

void GameController::OnNextStageFinalDialogResult(bool result) {
  if (!result) {
    if (mapWindow) mapWindow->CloseWindow();
    return;
  }
  // The price was checked at the first answer; money cannot fall in between, but never go below 0.
  Buy(NextStagePurchase());
}

// The price check and the payment each build their purchase here, so both work on the same terms.
Purchase GameController::NextStagePurchase() {
  Purchase nextStage;
  nextStage.money = stageInfo.nextStageCost;
  nextStage.shortOfMoney = "req_money";
  // Only the save gets the new stage number; stageId in memory is left alone, and shown loads the
  // scene again.
  nextStage.apply = [this] { DB().SaveCurrStageId(stageId + 1); };
  nextStage.shown = [this] {
    if (GetEngine() != nullptr) GetEngine()->LoadScene("GameScene");
  };
  nextStage.sound = false;
  return nextStage;
}

bool GameController::CheckTotalBunsikMissionClear() const {
  // Other stages answer before the lookups, so their tables need not hold these ids.
  if (stageId != GameConst::MAX_STAGE_ID) return false;
  bool allClear = true;
  // Every id is looked up, so a table that lacks one fails even when an earlier one is open.
  for (std::string_view id : TOTAL_BUNSIK_MISSION_IDS) {
    if (!missionInfos.At(id).isClear) allClear = false;
  }
  return allClear;
}

// Once the notice flag is saved, later calls stop here. Otherwise the settlement covers every
// completed mission, not just this set.
void GameController::HandleTotalBunsik() {
  if (!CheckTotalBunsikMissionClear() || DB().LoadIsNoticeDone(TOTAL_BUNSIK_NOTICE_ID)) return;
  SettleCompletedMissions();
}

bool GameController::SettleCompletedMissions() {
  // Kept outside the lambda so that the result is still at hand after the commit, when windows and
  // listeners may act on it.
  MissionsCleared cleared;
  if (!KeepChange([&] {
    // The notice flag and the reward are one change, so neither is left without the other.
    StoreTransaction transaction(DB().Store());
    cleared = ClearCompletedMissions();
    transaction.Commit();
  })) {
    return false;
  }
  // False can mean a refused save or simply nothing to clear; true means at least one mission was
  // cleared and saved.
  if (!cleared.any) return false;
  changed.Invoke(GameChange::Gems | GameChange::Missions);
  if (cleared.totalBunsik) ShowTotalBunsikReward();
  return true;
}

// Called after the reward is saved, so it only announces. The shop and employee windows close
// before the message opens.
void GameController::ShowTotalBunsikReward() {
  changed.Invoke(GameChange::TotalBunsik);
  if (shopWindow) shopWindow->CloseWindow();
  if (buffEmpWindow) buffEmpWindow->CloseWindow();
  ShowTotalbunsikMessage();
}

void GameController::ShowTotalbunsikMessage() {
  // The notice takes its number from the reward mission's own buff, so text and effect share one
  // source.
  const MissionInfo& reward = missionInfos.At(TOTAL_BUNSIK_MISSION_ID);
  const std::string text = Format(RequireMessage("totalbunsik_msg"), {reward.buff});
  if (noticeMessageWindow) {
    noticeMessageWindow->SetTitle(GetMessage("totalbunsik_title"));
    noticeMessageWindow->ShowMessage(text, {});
  }
}

}  // namespace stall

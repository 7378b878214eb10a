// Missions and stage progression: clearing, the next-stage questions, the stage-6 reward.
#include <limits>
#include <string>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Format.h"
#include "play/Stage06SceneryController.h"
#include "save/GameDB.h"
#include "ui/BuffEmpWindow.h"
#include "ui/GameUIController.h"
#include "ui/MapWindow.h"
#include "ui/MessageWindow.h"
#include "ui/ShopWindow.h"
#include "ui/ShortcutPlayer.h"

namespace stall {

// Marks the mission clear and pays its gems without testing whether it was clear already, so a
// second call pays again. Callers must rule that out, as OnShopItemBuyClick and
// HandleMukbangCountdownDone do by reading isClear. It opens no transaction of its own; the shop
// calls it inside one.
void GameController::HandleMissionCliear(MissionInfo& mission) {
  mission.isClear = true;
  DB().SaveIsMissionClear(mission.missionId, true);

  gemCount = SaturatingAdd(gemCount, mission.clearGem, "gems");
  DB().SaveGemCount(gemCount);
  if (gameUIController) gameUIController->RefreshGemLabel();

  // Tested after isClear is set above, so the mission that completes the table is counted.
  if (IsAllMissionClear() && gameUIController) gameUIController->RefreshNextStageUI();
}

// One open mission is enough for false; an empty table gives true.
bool GameController::IsAllMissionClear() const {
  for (const auto& [id, mission] : missionInfos) {
    if (!mission.isClear) return false;
  }
  return true;
}

// First of three steps: this question leads to OnNextStageDialogResult, whose second question
// leads to OnNextStageFinalDialogResult, where the price is paid. On the last stage the ending
// cuts play instead and nothing is asked.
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

// A yes here pays nothing yet: it tests the money and asks the second question. A no closes the
// map window that the first step opened.
void GameController::OnNextStageDialogResult(bool result) {
  if (!result) {
    if (mapWindow) mapWindow->CloseWindow();
    return;
  }
  if (moneyCount < stageInfo.nextStageCost) {
    ShowError("req_money");
    return;
  }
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
  if (moneyCount < stageInfo.nextStageCost) {
    ShowError("req_money");
    return;
  }
  // The price and the new stage id are one change; saved apart, a stop in between could take the
  // money and leave the player on the old stage.
  if (!KeepChange([&] {
    StoreTransaction transaction(DB().Store());
    moneyCount = SaturatingSub(moneyCount, stageInfo.nextStageCost, "money");
    DB().SaveMoneyCount(moneyCount);
    // Only the save moves on; the stageId member keeps its value. The button handler asks this
    // question below MAX_STAGE_ID only, so by that route the saved id is at most MAX_STAGE_ID.
    DB().SaveCurrStageId(stageId + 1);
    transaction.Commit();
  })) {
    return;
  }
  // Must follow the commit, because InitGame reads the stage id and the counters back from the
  // save.
  if (GetEngine() != nullptr) GetEngine()->LoadScene("GameScene");
}

// False on any stage but the last, before the mission table is touched.
bool GameController::CheckTotalBunsikMissionClear() const {
  if (stageId != GameConst::MAX_STAGE_ID) return false;
  bool allClear = true;
  // Every id is looked up, so a table that lacks one fails even when an earlier one is open.
  for (std::string_view id : TOTAL_BUNSIK_MISSION_IDS) {
    if (!missionInfos.At(id).isClear) allClear = false;
  }
  return allClear;
}

// Called after each shop purchase, so the saved notice flag is what stops the reward from being
// paid a second time.
void GameController::HandleTotalBunsik() {
  if (!CheckTotalBunsikMissionClear() || DB().LoadIsNoticeDone(TOTAL_BUNSIK_NOTICE_ID)) return;
  // Looked up before the flag is saved, so a table without this mission fails while the notice is
  // still open.
  MissionInfo& reward = missionInfos.At(TOTAL_BUNSIK_MISSION_ID);
  DB().SaveIsNoticeDone(TOTAL_BUNSIK_NOTICE_ID, true);
  HandleMissionCliear(reward);
  if (st06Controller) st06Controller->RefreshTotalBunsik();
  if (shopWindow) shopWindow->CloseWindow();
  if (buffEmpWindow) buffEmpWindow->CloseWindow();
  ShowTotalbunsikMessage();
}

void GameController::ShowTotalbunsikMessage() {
  const MissionInfo& reward = missionInfos.At(TOTAL_BUNSIK_MISSION_ID);
  const std::string text = Format(RequireMessage("totalbunsik_msg"), {reward.buff});
  if (noticeMessageWindow) {
    noticeMessageWindow->SetTitle(GetMessage("totalbunsik_title"));
    // The empty handler matters: OnShopItemBuyClick looks for an open notice without a
    // resultHandler and hangs the item's script on its OK.
    noticeMessageWindow->ShowMessage(text, {});
  }
}

}  // namespace stall

// Start-up of the game scene: save store, tables, collaborators, opening script.
#include <string>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "core/GameTimer.h"
#include "core/PlayStats.h"
#include "data/PlayerLevelTable.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Format.h"
#include "play/AttackerAvoidController.h"
#include "play/BoosterController.h"
#include "play/FingerClicker.h"
#include "play/GameActionController.h"
#include "play/MukbangController.h"
#include "play/SceneryController.h"
#include "play/Stage06SceneryController.h"
#include "save/GameDB.h"
#include "ui/CharacterScriptPlayer.h"
#include "ui/GameUIController.h"
#include "ui/ShortcutPlayer.h"

namespace stall {

namespace {

// A saved level the table has no record for (an edited save, a shorter table) would leave the
// scene half built: it becomes the nearest level of the table, saved so, after a copy of the save
// is kept aside. Returns the level to use.
template <class List>
std::int32_t LevelInTable(GameDB& db, const List& list, std::int32_t level, const char* what) {
  // With no table there is nothing to clamp to, so the saved level is left alone.
  if (list.empty()) return level;
  // A slot inside the list may still be null, so the index test alone is not enough.
  if (level >= 0 && static_cast<std::size_t>(level) < list.size() && list[static_cast<std::size_t>(level)]) {
    return level;
  }
  // For records 0 to 9, a saved 12 becomes 9 and a saved -3 becomes 0. A null last slot also gives
  // 0.
  const std::int32_t nearest = level < 0 || !list.back() ? 0 : list.back()->level;
  const std::string why = Format("{0} {1} has no record in Json/Player_level_cost ({2} levels)",
                                 {what, level, static_cast<std::int64_t>(list.size())});
  // Must come before the return: the caller then overwrites the saved level.
  db.KeepSaveCopy(why);
  Log::Warning(why + Format("; level {0} is used instead", {nearest}));
  return nearest;
}

}  // namespace

// The save and the tables are loaded before the collaborators are initialised, so each Init that
// receives this controller finds them filled. Collaborators are optional, and a scene without one
// skips its step.
void GameController::InitGame() {
  gameDB = &GameDB::GetInstance();
  stageId = gameDB->LoadCurrStageId();
  LoadGameInfo(*gameDB, stageId);

  if (sceneryController) sceneryController->LoadStageScenery(this);
  if (gameActionController) gameActionController->Init(this, stageId);
  if (fingerClicker) fingerClicker->gameController = this;
  if (gameUIController) gameUIController->Init(this);
  if (attackAvoidController) attackAvoidController->Init(this);
  if (employWindow) employWindow->Init(this);
  if (levelupWindow) levelupWindow->Init(this);
  if (shopWindow) shopWindow->Init(this);
  if (missionWindow) missionWindow->Init(this);
  if (boosterController) boosterController->Init(this, boosterTimer);
  if (mukbangController) mukbangController->Init(this);
  if (inviteWindow) inviteWindow->Init(this);
  if (buffEmpWindow) buffEmpWindow->Init(this);
  if (st06Controller) st06Controller->Init(this);
  if (charScriptPlayer) charScriptPlayer->gameController = this;
  if (mapWindow) mapWindow->Init(this);
  if (optionWindow) optionWindow->Init(this);
  if (adsController) adsController->Init();
  if (playStats) {
    playStats->stageId = stageId;
    playStats->gameNth = gameNth;
  }
  // Left to the end, when the missions are loaded and the collaborators that may react to a
  // cleared one are set up.
  RepairMissions();
}

void GameController::RepairMissions() {
  if (SettleCompletedMissions()) {
    Log::Warning("the save held missions whose goal was already met; they are cleared and paid now");
  }
}

// The order follows the data: the counters are read first, the cost records next, and the stage,
// level, guest and mission tables are then built with those costs.
void GameController::LoadGameInfo(GameDB& db, std::int32_t stage) {
  stageId = stage;
  isClickerMode = false;
  isBoosterMode = false;
  isMukbangMode = false;
  // Starts as already served, so the first on-air click after loading gets the normal price
  // without a wait.
  onAirCooltimeSpend = GameConst::MUKBANG_COOLTIME;

  gameNth = db.LoadGameNth();
  if (gameNth < 1) {
    // Playthroughs count from 1; the title mends this too, but a scene loaded straight must not fail.
    Log::Warning("the save's playthrough number is " + std::to_string(gameNth) +
                 "; it is read as playthrough 1 and the rest of the save is kept");
    // Mended in memory and in the save before the counters are read and the costs of the next
    // playthrough are looked up.
    db.SaveGameNth(gameNth = 1);
  }
  ReadCountersFromSave(db);

  const Resources& resources = Res();
  nextGameCostInfos = NextGameCostInfo::Load(resources);
  // Reads nextGameCostInfos, so that table has to be loaded first.
  const NextGameCostInfo costInfo = GetNextGameCostInfo();
  const NextGameCostInfo mukbangCostInfo = GetNextMukbangCostInfo();

  stageInfo = StageInfo::Load(resources, stageId, costInfo);
  // Three kinds of level come from one table: read it once.
  const PlayerLevelTable levelTable = PlayerLevelTable::Load(resources);
  gemLevelInfos = GemLevelInfo::FromTable(levelTable, costInfo);
  playerLevelInfos = PlayerLevelInfo::FromTable(levelTable, stageId, costInfo);
  mukbangLevelInfos = MukbangLevelInfo::FromTable(levelTable);
  // Needs both the saved levels and the three level tables, and runs before the remaining tables
  // are loaded.
  ClampLevelsToTables(db);
  mukbangPointInfos = MukbangPointInfo::Load(resources);
  subscriberInfos = SubscriberInfo::Load(resources);
  guestInfos = GuestInfo::Load(resources, mukbangCostInfo);
  missionInfos = MissionInfo::Load(resources, db, stageId, costInfo);
  inAppInfos = InAppInfo::Load(resources);
  msgInfos = MessageInfo::Load(resources);
  guestScriptInfos = MukbangGuestScriptInfo::Load(resources);
  charScriptInfos = CharacterScriptInfo::Load(resources);

  // The amount depends on the stage, so the shared value is set at each load; OnShopExchangeClick
  // pays out this amount.
  GameConst::EXCHANGE_MONEY = stageInfo.exchangeMoney;
  // Auto-avoid has no flag of its own here: it is on when the employ mission is cleared, and off
  // when the stage has no such mission.
  const MissionInfo* employMission = GetEmployMissionInfo();
  isAutoAvoidMode = employMission != nullptr && employMission->isClear;
  isAutoClickEnabled = db.LoadIsAutoClickEnabled();
}

// Each level is written back only when it had to change, so a save that fits the tables is not
// touched.
void GameController::ClampLevelsToTables(GameDB& db) {
  const std::int32_t mainLevel = LevelInTable(db, playerLevelInfos, playerLevel, "main level");
  if (mainLevel != playerLevel) db.SavePlayerLevel(stageId, playerLevel = mainLevel);
  const std::int32_t gem = LevelInTable(db, gemLevelInfos, gemLevel, "gem level");
  if (gem != gemLevel) db.SaveGemLevel(gemLevel = gem);
  const std::int32_t mukbang = LevelInTable(db, mukbangLevelInfos, mukbangLevel, "mukbang level");
  if (mukbang != mukbangLevel) db.SaveMukbangLevel(mukbangLevel = mukbang);
}

// Plays the stage's opening script once, for example st03_start on stage 3, and begins the clicker
// game when it ends. If the script was already done, or there is no script player, the game begins
// at once.
void GameController::StartGame() {
  const std::string scriptId = Format("st{0:D2}_start", {stageId});
  if (DB().LoadIsCharScriptDone(scriptId) || charScriptPlayer == nullptr) {
    StartClickerGame();
  } else {
    charScriptPlayer->Play(scriptId, [this] { StartClickerGame(); });
    // Marked done as soon as the script has been started, so leaving in the middle does not bring
    // it back. Without a script player the mark is not set, and the script can still play later.
    DB().SaveIsCharScriptDone(scriptId, true);
  }

  // The opening cuts belong to stage 1 and are likewise marked done when they start.
  if (!DB().LoadIsShortCutDone(START_SHORT_CUT_ID) && stageId == 1 && shortCutPlayer != nullptr) {
    shortCutPlayer->PlayStartCuts();
    DB().SaveIsShortCutDone(START_SHORT_CUT_ID, true);
  }
}

// Switches on both clocks: until then no schedule on gameTimer or mukbangTimer advances, the
// on-air cool time included.
void GameController::StartClickerGame() {
  if (gameTimer) gameTimer->SetTimerOn(true);
  if (mukbangTimer) mukbangTimer->SetTimerOn(true);
  if (fingerClicker) {
    // Clicks are timed from this moment, so time spent on the opening script does not count as
    // time since the last click.
    fingerClicker->lastClickTime = GetEngine() != nullptr ? GetEngine()->Clock().time : 0.0;
    fingerClicker->isAutoClickEnable = true;
  }
  isClickerMode = true;
  if (stageInfo.isAttackGame() && attackAvoidController) attackAvoidController->StartAttackTimer();
}

}  // namespace stall

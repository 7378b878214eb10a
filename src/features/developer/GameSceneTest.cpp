/*
 * Writes test values to the save store and then reloads the game scene, so that the running game
 * starts again from what was saved. Single values are saved directly, while operations that write
 * several values group them in one store transaction and commit before reloading. Operations that
 * depend on the running game's missions, rewards or counts go through Game, which throws without a
 * controller; the others work without one. RegisterActions exposes the operations by name to the
 * panel's buttons.
 */
#include "features/developer/GameSceneTest.h"

#include <limits>
#include <stdexcept>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "data/GemLevelInfo.h"
#include "data/InAppInfo.h"
#include "data/MukbangLevelInfo.h"
#include "data/PlayerLevelInfo.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Format.h"
#include "save/GameDB.h"
#include "engine/Int32Arg.h"

namespace stall {

namespace {

// Adds without wrapping. Overflow needs two operands of the same sign, so the sign of b alone
// tells which limit was passed: the maximum plus 1 stays at the maximum.
std::int64_t SaturatedSum(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// The sum of two 32-bit values always fits in 64 bits, so it can be compared with the limits
// before narrowing: 2147483647 + 1 becomes 2147483648 and is cut back to 2147483647.
std::int32_t SaturatedSum32(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

GameDB& DB() { return GameDB::GetInstance(); }

}  // namespace

GameController& GameSceneTest::Game() const {
  if (!gameController) throw std::runtime_error("GameSceneTest: no gameController set by the layout");
  return *gameController;
}

// Without an engine nothing is loaded, but the values already saved remain in the store.
void GameSceneTest::Reload() {
  if (Engine* engine = GetEngine()) engine->LoadScene("GameScene");
}

void GameSceneTest::ShowTestPanel() {
  if (testPanel) testPanel->Show();
}

void GameSceneTest::HideTestPanel() {
  if (testPanel) testPanel->Hide();
}

void GameSceneTest::LoadStage(std::int32_t stageId) {
  // Checked before the save, so a bad id never reaches the store.
  if (stageId < 1 || stageId > GameConst::MAX_STAGE_ID) {
    throw std::out_of_range(Format("GameSceneTest: stage {0} is not 1 to {1}", {stageId, GameConst::MAX_STAGE_ID}));
  }
  DB().SaveCurrStageId(stageId);
  Reload();
}

void GameSceneTest::SaveMoney() {
  DB().SaveMoneyCount(TEST_MONEY);
  Reload();
}

void GameSceneTest::ClearMoney() {
  DB().SaveMoneyCount(0);
  Reload();
}

void GameSceneTest::SaveGem() {
  DB().SaveGemCount(TEST_GEM);
  Reload();
}

void GameSceneTest::ClearGem() {
  DB().SaveGemCount(0);
  Reload();
}

void GameSceneTest::SaveTicket() {
  DB().SaveTicketCount(TEST_TICKET);
  Reload();
}

void GameSceneTest::ClearTicket() {
  DB().SaveTicketCount(0);
  Reload();
}

// Goes through the missions the running game has loaded, and resets the player level only for its
// current stage. Money, gems and tickets are left alone.
void GameSceneTest::ClearMission() {
  GameController& game = Game();
  GameDB& db = DB();
  {
    // The inner block ends the transaction's life before Reload, so the scene is not loaded while
    // it is still open.
    StoreTransaction transaction(db.Store());
    for (const auto& [id, mission] : game.missionInfos) {
      db.SaveIsMissionClear(id, false);
      db.SaveMissionClearCount(id, 0);
      db.SaveIsCharScriptDone(Format("mission_{0}", {id}), false);
    }
    db.SavePlayerLevel(game.stageId, PlayerLevelInfo::MIN_LEVEL);
    db.SaveGemLevel(GemLevelInfo::MIN_LEVEL);
    db.SaveMukbangLevel(MukbangLevelInfo::MIN_LEVEL);
    db.SaveGuestOpenLevel(0);
    db.SaveSubscriberCount(0);
    db.SaveIsShortCutDone(GameController::START_SHORT_CUT_ID, false);
    transaction.Commit();
  }
  Reload();
}

void GameSceneTest::GiveSubscriber() {
  GameDB& db = DB();
  {
    StoreTransaction transaction(db.Store());
    db.SaveSubscriberCount(TEST_SUBSCRIBER);
    db.SaveIsMissionClear(GameController::SUBSCRIBER_MISSION_ID, true);
    transaction.Commit();
  }
  Reload();
}

// Adds to the counts the running game holds, not to values read back from the store. A missing
// reward record throws before anything is written.
void GameSceneTest::TestAd() {
  const GameController& game = Game();
  const InAppInfo* reward = game.GetInAppInfo(InAppInfo::ACTION_VIEW_AD);
  if (!reward) throw std::runtime_error("GameSceneTest: reward \"view_AD\" is not in Json/In_app");
  GameDB& db = DB();
  {
    StoreTransaction transaction(db.Store());
    db.SaveGemCount(SaturatedSum(game.gemCount, reward->gemCount));
    db.SaveBoosterCount(SaturatedSum32(game.boosterCount, reward->boosterCount));
    db.SaveTicketCount(SaturatedSum32(game.ticketCount, reward->ticketCount));
    transaction.Commit();
  }
  Reload();
}

// Only the lower bound is checked; numbers past the end of the cost table are accepted.
void GameSceneTest::SetGameNth(std::int32_t nth) {
  if (nth < 1) throw std::out_of_range(Format("GameSceneTest: playthrough {0} is below 1", {nth}));
  DB().SaveGameNth(nth);
  Reload();
}

void GameSceneTest::NextGameNth() {
  const GameController& game = Game();
  const auto last = static_cast<std::int32_t>(game.nextGameCostInfos.size());
  // With three priced playthroughs, 2 goes to 3, while 3 and anything above go to 1. An empty
  // table gives last = 0, so the result is 1. The addition happens only below last, so it cannot
  // overflow.
  SetGameNth(game.gameNth >= last ? 1 : game.gameNth + 1);
}

void GameSceneTest::Configure(const LayoutContext& layout) {
  gameController = layout.OptionalComponentRef<GameController>("gameController");
  testPanel = layout.OptionalNodeRef("testPanel");
}

// Call after Configure, since the panel node is registered only if it is already set. The stored
// actions hold this object's pointer, so it must outlive their use.
void GameSceneTest::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  const auto add = [&](const std::string& name, std::function<void()> action) {
    r.Register(prefix + name, [action = std::move(action)](const ActionArgs&) { action(); });
  };
  add("ShowTestPanel", [this] { ShowTestPanel(); });
  add("HideTestPanel", [this] { HideTestPanel(); });
  for (std::int32_t stage = 1; stage <= GameConst::MAX_STAGE_ID; ++stage) {
    // The stage is captured by value, so each action keeps its own number: "LoadStage02" loads
    // stage 2 whatever the loop counter does afterwards.
    add(Format("LoadStage{0:D2}", {stage}), [this, stage] { LoadStage(stage); });
  }
  add("SaveMoney", [this] { SaveMoney(); });
  add("ClearMoney", [this] { ClearMoney(); });
  add("SaveGem", [this] { SaveGem(); });
  add("ClearGem", [this] { ClearGem(); });
  add("SaveTicket", [this] { SaveTicket(); });
  add("ClearTicket", [this] { ClearTicket(); });
  add("ClearMission", [this] { ClearMission(); });
  add("GiveSubscriber", [this] { GiveSubscriber(); });
  add("TestAd", [this] { TestAd(); });
  add("NextGameNth", [this] { NextGameNth(); });
  const std::string setNth = prefix + "SetGameNth";
  // Registered directly because add drops the arguments, and this action takes its number from the
  // first one.
  r.Register(setNth, [this, setNth](const ActionArgs& a) { SetGameNth(Int32Arg(a, 0, setNth)); });
  if (testPanel) r.RegisterNode(prefix + "testPanel", testPanel);
}

}  // namespace stall

// The one purchase on the real SQLite store: every paid change is all or nothing when the save
// refuses a write (a full disk, held by SQLite's max_page_count), a refused tap leaves the game as
// the save holds it, and the start clears the missions whose goal the save already meets.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreFixture.h"
#include "core/GameController.h"
#include "core/GameTimer.h"
#include "support/FullStore.h"

namespace stall {
namespace {

// Caps the save at its size and fills it, so a write that adds a key is refused.
void FillToTheBrim(SqliteStore& store) {
  store.Checkpoint();
  store.SetMaxPageCount(static_cast<std::int64_t>(std::filesystem::file_size(store.File()) / 4096) + 64);
  testing::FillToTheBrim(store, "fill_");
}

class PurchaseTest : public ::testing::Test {
 protected:
  void Launch() {
    engine_ = std::make_unique<testing::TestEngine>(
        [this](Scene& scene) {
          gc = testing::AddGameController(scene);
        },
        testing::CoreFixtureRoot());
    engine_->engine().RegisterScene("GameScene", [](Scene&) {});
    gc->InitGame();
    gc->StartGame();
  }

  // Every counter, level and mission of the game as the save holds it.
  void ExpectTheGameIsTheSave() {
    EXPECT_EQ(gc->moneyCount, db().LoadMoneyCount());
    EXPECT_EQ(gc->gemCount, db().LoadGemCount());
    EXPECT_EQ(gc->boosterCount, db().LoadBoosterCount());
    EXPECT_EQ(gc->ticketCount, db().LoadTicketCount());
    EXPECT_EQ(gc->subscriberCount, db().LoadSubscriberCount());
    EXPECT_EQ(gc->playerLevel, db().LoadPlayerLevel(gc->stageId));
    EXPECT_EQ(gc->gemLevel, db().LoadGemLevel());
    EXPECT_EQ(gc->mukbangLevel, db().LoadMukbangLevel());
    EXPECT_EQ(gc->guestOpenLevel, db().LoadGuestOpenLevel());
    for (const auto& [id, mission] : gc->missionInfos) {
      EXPECT_EQ(mission.isClear, db().LoadIsMissionClear(id)) << id;
      EXPECT_EQ(mission.clearCount, db().LoadMissionClearCount(id)) << id;
    }
  }

  // A new save file: a filled one keeps its size, so each case fills a small one of its own.
  void NewSave() {
    gc = nullptr;
    engine_.reset();
    save_.reset();
    save_ = std::make_unique<testing::TempSaveFile>();
  }

  GameDB& db() { return save().db(); }
  testing::TempSaveFile& save() { return *save_; }

  std::unique_ptr<testing::TempSaveFile> save_ = std::make_unique<testing::TempSaveFile>();
  std::unique_ptr<testing::TestEngine> engine_;
  GameController* gc = nullptr;
};

struct PaidCase {
  const char* name;
  // Writes the save before the start: enough to pay, and at least one key the change adds.
  std::function<void(GameDB&)> prepare;
  std::function<void(GameController&)> buy;
};

void StageSix(GameDB& db) {
  db.SaveCurrStageId(6);
  db.SaveMoneyCount(100000);
  db.SaveGemCount(100);
  db.SaveTicketCount(10);
}

const std::vector<PaidCase>& PaidCases() {
  static const std::vector<PaidCase> cases = {
      {"main level-up",
       [](GameDB& db) { db.SaveMoneyCount(1000); },
       [](GameController& gc) { gc.OnMainLevelupClick(); }},
      // Money, level and gems are overwrites that fit; only the mission's flag is a new key.
      {"main level-up to the top",
       [](GameDB& db) {
         db.SaveMoneyCount(1000);
         db.SavePlayerLevel(1, 2);
         db.SaveGemCount(5);
       },
       [](GameController& gc) { gc.OnMainLevelupClick(); }},
      {"gem level-up", [](GameDB& db) { db.SaveMoneyCount(1000); }, [](GameController& gc) { gc.OnGemLevelupClick(); }},
      {"mukbang level-up to the top",
       [](GameDB& db) {
         StageSix(db);
         db.SaveMukbangLevel(1);
       },
       [](GameController& gc) { gc.OnMukbangLevelUpButtonClick(); }},
      {"shop item",
       [](GameDB& db) { db.SaveMoneyCount(5000); },
       [](GameController& gc) { gc.OnShopItemBuyClick(gc.missionInfos.At("speaker")); }},
      {"booster", [](GameDB& db) { db.SaveGemCount(50); }, [](GameController& gc) { gc.HandleBoosterBuy(); }},
      {"money exchange", [](GameDB& db) { db.SaveGemCount(50); }, [](GameController& gc) { gc.OnShopExchangeClick(); }},
      {"tickets", [](GameDB& db) { db.SaveGemCount(50); }, [](GameController& gc) { gc.OnShopTicketBuyClick(3); }},
      {"hire", [](GameDB& db) { db.SaveGemCount(50); }, [](GameController& gc) { gc.OnEmployBuyClick("st01_employ"); }},
      {"buff employee", StageSix, [](GameController& gc) { gc.OnBuffEmpBuyButtonClick("alba", 1); }},
      {"buff employee upgrade",
       [](GameDB& db) {
         StageSix(db);
         db.SaveIsMissionClear("employ_alba_01", true);
         for (const char* id : {"employ_alba_01", "employ_alba_02", "employ_alba_03"}) db.SaveMissionClearCount(id, 5);
       },
       [](GameController& gc) { gc.OnBuffEmpUpgradeButtonClick("alba"); }},
      // Tickets, money and the open level are overwrites that fit; only the goal's flag is new.
      {"guest of the top level",
       [](GameDB& db) {
         StageSix(db);
         db.SaveGuestOpenLevel(1);
       },
       [](GameController& gc) { gc.OnInviteButtonClick(gc.guestInfos.at(1)); }},
      {"next stage", [](GameDB& db) { db.SaveMoneyCount(6000); },
       [](GameController& gc) { gc.OnNextStageFinalDialogResult(true); }},
  };
  return cases;
}

TEST_F(PurchaseTest, EveryPaidChangeIsAllOrNothingWhenTheSaveRefusesAWrite) {
  for (const PaidCase& c : PaidCases()) {
    SCOPED_TRACE(c.name);
    NewSave();
    c.prepare(db());
    Launch();
    FillToTheBrim(save().store());
    const StoreEntries before = save().store().CommittedEntries();

    EXPECT_NO_THROW(c.buy(*gc));

    EXPECT_EQ(save().store().CommittedEntries(), before) << "nothing of the refused change was kept";
    ExpectTheGameIsTheSave();
    EXPECT_FALSE(engine_->engine().IsSceneSwitchPending());
  }
}

TEST_F(PurchaseTest, ARefusedTapLeavesTheGameAsTheSaveHoldsIt) {
  Launch();  // a fresh save: the tap's money is a key it adds
  FillToTheBrim(save().store());
  const StoreEntries before = save().store().CommittedEntries();

  EXPECT_NO_THROW(gc->HandleClickerDown(false));

  EXPECT_EQ(save().store().CommittedEntries(), before);
  ExpectTheGameIsTheSave();

  save().store().SetMaxPageCount(1000000);
  gc->HandleClickerDown(false);
  EXPECT_GT(gc->moneyCount, 0) << "taps count again once the save has room";
  ExpectTheGameIsTheSave();
}

TEST_F(PurchaseTest, ATopLevelWithItsGoalOpenIsClearedAtTheStartOnceAndTheNextStageCanBeBought) {
  db().SavePlayerLevel(1, 3);  // the top main level of these tables
  db().SaveMoneyCount(6000);
  db().SaveGemCount(5);
  for (const char* id : {"speaker", "st01_employ", "sign", "lamp"}) db().SaveIsMissionClear(id, true);

  Launch();
  EXPECT_TRUE(gc->missionInfos.At("st01_max_level").isClear);
  EXPECT_TRUE(db().LoadIsMissionClear("st01_max_level"));
  EXPECT_EQ(gc->gemCount, 5 + 15);
  EXPECT_EQ(db().LoadGemCount(), 5 + 15);
  EXPECT_TRUE(gc->IsAllMissionClear());

  save().Reopen();
  Launch();
  EXPECT_EQ(gc->gemCount, 5 + 15) << "paid once";
  gc->OnMainLevelupClick();  // still the top: nothing to buy
  EXPECT_EQ(gc->moneyCount, 6000);

  gc->OnNextStageFinalDialogResult(true);
  EXPECT_EQ(db().LoadCurrStageId(), 2);
  EXPECT_EQ(db().LoadMoneyCount(), 1000);
  EXPECT_TRUE(engine_->engine().IsSceneSwitchPending());
}

struct RepairCase {
  const char* name;
  std::function<void(GameDB&)> prepare;
  const char* missionId;  // cleared at the start
  std::int32_t clearGem;
};

TEST_F(PurchaseTest, TheStartClearsEveryGoalTheSaveAlreadyMeetsAndNoPurchase) {
  const RepairCase cases[] = {
      {"top mukbang level", [](GameDB& db) { db.SaveMukbangLevel(2); }, "mukbang_level_50", 30},
      {"top guest", [](GameDB& db) { db.SaveGuestOpenLevel(2); }, "guest_level_15", 30},
      {"subscribers", [](GameDB& db) { db.SaveSubscriberCount(10'000'000); }, "subscriber_1000", 30},
      {"top main level", [](GameDB& db) { db.SavePlayerLevel(6, 3); }, "st06_max_level", 40},
      {"fifth hire",
       [](GameDB& db) {
         for (const char* id : {"employ_emo_01", "employ_emo_02", "employ_emo_03"}) db.SaveMissionClearCount(id, 5);
       },
       "employ_emo_01", 1},
      {"total-bunsik set",
       [](GameDB& db) {
         for (std::string_view id : GameController::TOTAL_BUNSIK_MISSION_IDS) db.SaveIsMissionClear(id, true);
       },
       "shop_level_up", 50},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.name);
    db().RemoveAllGameData();
    db().SaveCurrStageId(6);
    db().SaveGemCount(7);
    c.prepare(db());
    Launch();
    EXPECT_TRUE(gc->missionInfos.At(c.missionId).isClear);
    EXPECT_TRUE(db().LoadIsMissionClear(c.missionId));
    EXPECT_EQ(db().LoadGemCount(), 7 + c.clearGem) << "only this goal was paid";
    ExpectTheGameIsTheSave();
    // Shop items stay open: only buying them proves them.
    EXPECT_FALSE(db().LoadIsMissionClear("sauce_level_01"));
    if (std::string_view(c.missionId) == "shop_level_up") {
      EXPECT_TRUE(db().LoadIsNoticeDone(GameController::TOTAL_BUNSIK_NOTICE_ID));
    }

    save().Reopen();
    Launch();
    EXPECT_EQ(gc->gemCount, 7 + c.clearGem) << "paid once";
    gc = nullptr;
    engine_.reset();
  }
}

}  // namespace
}  // namespace stall

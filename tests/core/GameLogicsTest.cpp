// Preparing a playthrough on the real SQLite store: what a continue keeps and a restart resets.
#include "core/GameLogics.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/CoreFixture.h"

namespace stall {
namespace {

// GameLogics is called without an engine or a controller; it works on the store alone. Each test
// seeds or leaves the store empty, prepares a playthrough and reads the result back.
class GameLogicsTest : public ::testing::Test {
 protected:
  // A playthrough well under way: every kind of progress present.
  void SeedProgress(std::int64_t money) {
    GameDB& db = save.db();
    db.SaveMoneyCount(money);
    db.SaveGemCount(321);
    db.SaveTicketCount(7);
    db.SaveBoosterCount(9);
    db.SaveSubscriberCount(123456);
    db.SaveCurrStageId(6);
    db.SavePlayerLevel(1, 40);
    db.SavePlayerLevel(6, 25);
    db.SaveGemLevel(12);
    db.SaveMukbangLevel(5);
    db.SaveGuestOpenLevel(4);
    db.SaveIsMissionClear("speaker", true);
    db.SaveMissionClearCount("employ_alba_01", 3);
    db.SaveIsCharScriptDone("st01_start", true);
    db.SaveIsShortCutDone("start", true);
    db.SaveIsNoticeDone("total_bunsik_notice", true);
    // Off is the opposite of the fresh value. A reset that missed this option would otherwise go
    // unnoticed.
    db.SaveIsAutoClickEnabled(false);
    db.SaveGameNth(2);
  }

  // Holds what a continue and a restart have in common. Money, gems, tickets, boosters and the
  // playthrough number differ between the two, so each test checks those itself.
  void ExpectFreshProgress() {
    GameDB& db = save.db();
    EXPECT_EQ(db.LoadSubscriberCount(), 0);
    EXPECT_EQ(db.LoadCurrStageId(), 1);
    EXPECT_EQ(db.LoadPlayerLevel(1), 0);
    // Main levels are stored per stage, so two stages are checked: clearing the current stage's
    // level would not be enough.
    EXPECT_EQ(db.LoadPlayerLevel(6), 0);
    EXPECT_EQ(db.LoadGemLevel(), 0);
    EXPECT_EQ(db.LoadMukbangLevel(), 0);
    EXPECT_EQ(db.LoadGuestOpenLevel(), 0);
    EXPECT_FALSE(db.LoadIsMissionClear("speaker"));
    EXPECT_EQ(db.LoadMissionClearCount("employ_alba_01"), 0);
    EXPECT_FALSE(db.LoadIsCharScriptDone("st01_start"));
    EXPECT_FALSE(db.LoadIsShortCutDone("start"));
    EXPECT_FALSE(db.LoadIsNoticeDone("total_bunsik_notice"));
    EXPECT_TRUE(db.LoadIsAutoClickEnabled());
  }

  testing::TempSaveFile save;
};

TEST_F(GameLogicsTest, ContinueCapsMoneyAndKeepsGemsAndTicketsOnly) {
  struct Case {
    std::int64_t money;
    std::int64_t kept;
  };
  // The cap is 1,000,000: 5,000,000 is cut to it, 400,000 is kept, and the exact limit stays as it
  // is. Progress is seeded again each time because the call wipes it.
  for (const Case c : {Case{5'000'000, 1'000'000}, Case{400'000, 400'000}, Case{1'000'000, 1'000'000}}) {
    SCOPED_TRACE(c.money);
    SeedProgress(c.money);
    GameLogics::InitGameNth(3, true);
    save.Reopen();  // what was written is on disk, not just in a cache

    GameDB& db = save.db();
    EXPECT_EQ(db.LoadMoneyCount(), c.kept);
    EXPECT_EQ(db.LoadGemCount(), 321);
    EXPECT_EQ(db.LoadTicketCount(), 7);
    // The key itself must be gone; reading a zero count would not tell a removed entry from a
    // stored 0.
    EXPECT_FALSE(save.store().Has(GameDB::DBKEY_BOOSTER_COUNT)) << "boosters are not carried over";
    EXPECT_EQ(db.LoadGameNth(), 3);
    EXPECT_TRUE(db.LoadGameNthInitOk(3));
    // The completion flag belongs to one playthrough number, so finishing 3 says nothing about 2.
    EXPECT_FALSE(db.LoadGameNthInitOk(2));
    ExpectFreshProgress();
  }
}

TEST_F(GameLogicsTest, RestartGivesTheFreshGameWhateverWasThere) {
  SeedProgress(5'000'000);
  // With false nothing is carried over: 5,000,000 becomes the starting 10,000, and boosters and
  // gems go to 3 and 10.
  GameLogics::InitGameNth(1, false);
  save.Reopen();

  GameDB& db = save.db();
  EXPECT_EQ(db.LoadMoneyCount(), 10000);
  EXPECT_EQ(db.LoadBoosterCount(), 3);
  EXPECT_EQ(db.LoadGemCount(), 10);
  EXPECT_FALSE(save.store().Has(GameDB::DBKEY_STREAMING_COUPON_COUNT));
  EXPECT_EQ(db.LoadGameNth(), 1);
  EXPECT_TRUE(db.LoadGameNthInitOk(1));
  ExpectFreshProgress();
}

TEST_F(GameLogicsTest, FirstLaunchOnAnEmptyStore) {
  GameLogics::InitGameNth(1, false);
  EXPECT_EQ(save.db().LoadMoneyCount(), 10000);
  EXPECT_EQ(save.db().LoadGameNth(), 1);
  // Five keys are written and no more, so the rest of a new game's state comes from the load
  // defaults. A new starting value would change this count.
  EXPECT_EQ(save.store().ListKeys()->size(), 5u);
}

}  // namespace
}  // namespace stall

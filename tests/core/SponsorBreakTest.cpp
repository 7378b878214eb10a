// The advert button of a player build, on a real save file: the question names every reward, the
// sponsor break shows with its seconds and holds the attack countdown, closing it early pays
// nothing, watching it through pays once, and the cool-down and the daily cap answer "not ready"
// with the wait, which the button shows too. A watched break leaves a save that still exports,
// imports and backs up, and its cool-down and cap outlive every start and import.
#include "core/SponsorBreak.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/GameController.h"
#include "core/GameLogics.h"
#include "engine/LocalAdvertService.h"
#include "engine/store/SqliteStore.h"
#include "engine/widgets/Label.h"
#include "play/AttackerAvoidController.h"
#include "reliability/HeadlessGame.h"
#include "save/SaveBackupKeeper.h"
#include "save/SaveTransfer.h"
#include "support/TempDir.h"

namespace stall::testing {
namespace {

// 20,000 whole days plus 43,200 seconds, so kNoon / 86400 gives day 20000 exactly. Half a day is
// left before that number changes, which keeps the 300 seconds a test adds inside the same day.
constexpr std::int64_t kNoon = 20'000LL * 86400 + 43200;

class SponsorBreakGame : public ::testing::Test {
 protected:
  // The save is seeded before the scene loads, so GameScene starts from these values: 10 gems and
  // no boosters, the base for the sums the tests expect.
  SponsorBreakGame() {
    for (const char* line : {"store set game_nth int 1", "store set game_nth_init_ok_1 bool true",
                             "store set db_gem_count long 10", "store set booster_count int 0",
                             "store set is_auto_click_enabled bool false",
                             "store set is_char_script_done_st01_start bool true",
                             "store set is_short_cut_done_start bool true"}) {
      Run(line);
    }
    // Two clocks are at work. The engine's clock moves with "wait" and "frames", while the lambda
    // reads wall through this, so a test moves the cool-down by adding seconds to wall. It goes in
    // before the scene loads.
    game->adverts().UseSponsorBreak(*store, game->engine().Clock(), {}, [this] { return wall; });
    Run("scene GameScene");
  }

  // ASSERT_EQ needs a void function and returns from this helper alone: after a failed line the
  // test goes on, with the line and the game's output in the report.
  void Run(const std::string& line) { ASSERT_EQ(game->Run(line), 0) << line << "\n" << game->Output(); }
  Scene& scene() { return *game->engine().CurrentScene(); }
  bool Active(const std::string& path) { return scene().Require(path).IsActiveInHierarchy(); }
  std::string Text(const std::string& path) { return scene().Require(path).GetComponent<Label>()->PlainText(); }
  GameController& gc() { return *GameController::GetInstance(); }
  // Leaves the break open with two frames already run. Later waits count from there, so a test
  // should stay clear of the exact 15-second mark.
  void AskAndAccept() {
    Run("press canvas/HUD/AdButton");
    ASSERT_TRUE(Active("canvas/OkMessageWindow/Window"));
    Run("press canvas/OkMessageWindow/Window/Box/OkButton");
    Run("frames 2");
    ASSERT_TRUE(Active("canvas/SponsorBreak"));
  }

  TempDir dir{"stall-sponsor"};
  // Order matters here: the game is built on *store, and members are destroyed in reverse, so the
  // game goes first, then the store, then the directory that holds its file.
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(dir.Path() / "save.db");
  std::int64_t wall = kNoon;
  std::unique_ptr<HeadlessGame> game = std::make_unique<HeadlessGame>(*store);
};

TEST_F(SponsorBreakGame, TheQuestionNamesEveryReward) {
  Run("press canvas/HUD/AdButton");
  const std::string question = Text("canvas/OkMessageWindow/Window/Box/Message");
  // A substring search leaves the wording around the rewards free. The amounts are those the
  // watched-break test sees paid: 5 gems (10 to 15), 1 booster, 1 ticket.
  for (const char* reward : {"보석 5개", "부스터 1개", "스트리밍권 1장"}) {
    EXPECT_NE(question.find(reward), std::string::npos) << reward << " missing from: " << question;
  }
}

TEST_F(SponsorBreakGame, ClosingTheBreakEarlyPaysNothing) {
  AskAndAccept();
  Run("wait 5");
  // 5 of the 15 seconds have passed, so the card shows 10.
  EXPECT_EQ(Text("canvas/SponsorBreak/Card/Seconds"), "10");
  Run("press canvas/SponsorBreak/Card/CloseButton");
  Run("frames 2");
  EXPECT_FALSE(Active("canvas/SponsorBreak"));
  EXPECT_EQ(gc().gemCount, 10);
  EXPECT_EQ(gc().boosterCount, 0);
  EXPECT_EQ(gc().ticketCount, 0);
  // The saved count is checked beside the live one, since a payment could reach either without the
  // other.
  EXPECT_EQ(store->GetLong("db_gem_count"), 10);
  EXPECT_TRUE(Active("canvas/ErrorMessageWindow/Window")) << "the player hears why";
  EXPECT_EQ(game->adverts().SecondsUntilReady(), 0) << "a skipped break costs no cool-down";
}

TEST_F(SponsorBreakGame, AWatchedBreakPaysOnceThenTheButtonShowsTheCooldown) {
  AskAndAccept();
  // 14.5 seconds is just short of the 15-second end and the next wait of 1 goes past it, so the
  // payment is pinned between the two checks.
  Run("wait 14.5");
  EXPECT_TRUE(Active("canvas/SponsorBreak"));
  EXPECT_EQ(gc().gemCount, 10) << "paid before the break's end";
  Run("wait 1");
  EXPECT_FALSE(Active("canvas/SponsorBreak"));
  EXPECT_EQ(gc().gemCount, 15);
  EXPECT_EQ(gc().boosterCount, 1);
  EXPECT_EQ(gc().ticketCount, 1);
  EXPECT_EQ(store->GetLong("db_gem_count"), 15);
  // wall has not moved since the payment, so the full 300 seconds show, although the engine has
  // run on.
  EXPECT_EQ(Text("canvas/HUD/AdButton/Label"), "5:00");

  // 300 - 55 = 245 seconds, shown as 4:05. The engine's wait of 1 gives the label time to refresh
  // and takes nothing off the cool-down, which follows wall.
  wall += 55;
  Run("wait 1");
  EXPECT_EQ(Text("canvas/HUD/AdButton/Label"), "4:05");
  Run("press canvas/HUD/AdButton");
  EXPECT_FALSE(Active("canvas/OkMessageWindow/Window")) << "no question while cooling down";
  ASSERT_TRUE(Active("canvas/ErrorMessageWindow/Window"));
  EXPECT_NE(Text("canvas/ErrorMessageWindow/Window/Box/Message").find("4:05"), std::string::npos);
  Run("press canvas/ErrorMessageWindow/Window/Box/OkButton");

  // 55 + 245 = 300, the exact end of the cool-down: at zero seconds left the button must already
  // offer the reward again.
  wall += 245;
  Run("wait 1");
  EXPECT_EQ(Text("canvas/HUD/AdButton/Label"), "광고 보상");
  Run("press canvas/HUD/AdButton");
  EXPECT_TRUE(Active("canvas/OkMessageWindow/Window"));
}

TEST_F(SponsorBreakGame, PastTheDailyCapTheButtonSaysTomorrow) {
  // The used-up day is written straight into the store instead of watching breaks up to the cap.
  // The day must equal the one wall gives, 20000, and the count comes from Rules(), so the test
  // follows a changed cap.
  store->SetLong(LocalAdvertService::DBKEY_DAY, kNoon / 86400);
  store->SetInt(LocalAdvertService::DBKEY_DAY_COUNT, game->adverts().Rules().dailyCap);
  Run("wait 1");
  EXPECT_EQ(Text("canvas/HUD/AdButton/Label"), "내일 또");
  Run("press canvas/HUD/AdButton");
  EXPECT_FALSE(Active("canvas/OkMessageWindow/Window"));
  ASSERT_TRUE(Active("canvas/ErrorMessageWindow/Window"));
  EXPECT_NE(Text("canvas/ErrorMessageWindow/Window/Box/Message").find("내일"), std::string::npos);
}

TEST_F(SponsorBreakGame, TheBreakHoldsTheAttackCountdown) {
  AttackerAvoidController& avoid = *scene().Require("AttackAvoid").GetComponent<AttackerAvoidController>();
  Run("wait 3");
  AskAndAccept();
  // Read with the break already open, so an equal value 14 seconds later means the countdown stood
  // still, not that it ticked before the break.
  const std::int32_t before = avoid.attackTimerTime;
  Run("wait 14");
  EXPECT_EQ(avoid.attackTimerTime, before);
  // The break ends at 15 s; the countdown goes on from there, a whole second to its next tick.
  Run("wait 1.5");
  EXPECT_FALSE(Active("canvas/SponsorBreak"));
  EXPECT_EQ(avoid.attackTimerTime, before);
  // About 0.5 seconds have run since the break closed. One more makes about 1.5, enough for one
  // tick and too little for a second.
  Run("wait 1");
  EXPECT_EQ(avoid.attackTimerTime, before + 1);
}

// The break's keys used to be unknown to the import check: after one break every export, restore
// and damaged-save offer was refused.
TEST_F(SponsorBreakGame, AfterAWatchedBreakTheSaveStillExportsImportsAndBacksUp) {
  AskAndAccept();
  Run("wait 16");
  // Guards the test itself: without the break's day key in the store, the export and import below
  // would pass without meeting the keys they are about.
  ASSERT_TRUE(store->Has(LocalAdvertService::DBKEY_DAY));
  const SaveLimits limits = SaveLimits::FromTables(Resources(STALL_ASSET_DIR));

  // Taken after the payment, so these entries carry 15 gems. Inspect runs on them under the same
  // limits that NewestGood applies to the backup.
  const SaveTransfer::Incoming incoming = SaveTransfer::Inspect(SaveTransfer::Export(*store), limits);
  Run("store backup");
  const auto newest = SaveBackupKeeper::NewestGood(*store, limits);
  ASSERT_TRUE(newest.has_value()) << "the damaged-save offer finds the backup";
  Run("store restore 1");
  // The import comes after the restore, so the checks below see the save after both replacements.
  // wall is unchanged, so the cool-down must still be running.
  SaveTransfer::Replace(*store, incoming.entries, SaveBackupKeeper::WHY_IMPORT);
  EXPECT_EQ(store->GetLong("db_gem_count"), 15);
  EXPECT_GT(game->adverts().SecondsUntilReady(), 0) << "neither a restore nor an import ends the cool-down";
}

TEST_F(SponsorBreakGame, TheDailyCapHoldsAcrossEveryStartAndImport) {
  struct Case {
    const char* name;
    std::function<void()> start;
  };
  // Exported before the loop fills the day's count, so importing it would reopen the button if
  // Replace took the advert keys from the incoming save.
  const std::string exported = SaveTransfer::Export(*store);
  const SaveLimits limits = SaveLimits::FromTables(Resources(STALL_ASSET_DIR));
  const Case cases[] = {
      {"a new playthrough", [] { GameLogics::InitGameNth(2, true); }},
      {"a start from nothing", [] { GameLogics::InitGameNth(1, false); }},
      {"an import of a save from before the cap",
       [&] { SaveTransfer::Replace(*store, SaveTransfer::Inspect(exported, limits).entries, "import"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The full day is written again for every case, so a start that lost it cannot affect the case
    // after it.
    store->SetLong(LocalAdvertService::DBKEY_DAY, kNoon / 86400);
    store->SetInt(LocalAdvertService::DBKEY_DAY_COUNT, game->adverts().Rules().dailyCap);
    c.start();
    // NOT_TODAY is the answer for a used-up cap, as opposed to a number of seconds to wait.
    EXPECT_EQ(game->adverts().SecondsUntilReady(), LocalAdvertService::NOT_TODAY);
  }
}

}  // namespace
}  // namespace stall::testing

// GameController on the real SQLite store and the core fixture tables: start-up, the click
// economy, level-ups, missions and stages, adverts. Display collaborators are left out here;
// GameControllerSceneTest wires the real ones.
#include "core/GameController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/GameConst.h"
#include "core/GameTimer.h"
#include "engine/LocalAdvertService.h"
#include "engine/Log.h"

namespace stall {
namespace {

// Works as one save file under a series of launches: a test writes the store through db(), calls
// Launch, then compares the controller's fields with what the store holds. Launching again in the
// same test replaces the engine and the controller but keeps the save, so anything left over from
// an earlier round has to be overwritten or wiped by the test itself.
class GameControllerTest : public ::testing::Test {
 protected:
  // Builds the scene and runs InitGame (and StartGame unless told otherwise).
  void Launch(bool startGame = true) {
    // The new engine is built before the assignment destroys the previous one, so a test that
    // launches in a loop has two engines alive for a moment. From then on gc and ads point to the
    // new scene's components, and pointers kept from an earlier launch are no longer usable.
    engine_ = std::make_unique<testing::TestEngine>(
        [this](Scene& scene) {
          gc = testing::AddGameController(scene);
          Node* node = gc->GetNode();
          ads = node->CreateChild("adsController")->AddComponent<AdsController>();
          // The controller's adverts go to the fixture's own service, which lets a test script the
          // next outcome and decide when it arrives.
          ads->UseService(&adverts);
          gc->adsController = ads;
        },
        testing::CoreFixtureRoot());
    // An empty scene under this name gives a scene change something to switch to; the stage tests
    // look at whether a switch is pending, not at the scene that follows.
    engine_->engine().RegisterScene("GameScene", [](Scene&) {});
    // InitGame loads the saved state and leaves tapping off. StartGame then brings the controller
    // to the point where taps earn money, so a test of the state in between passes false.
    gc->InitGame();
    if (startGame) gc->StartGame();
  }

  GameDB& db() { return save.db(); }

  // Members are destroyed in reverse order, so the engine goes first, while the save and the
  // advert service its components use still exist. Keep save and adverts declared above engine_.
  testing::TempSaveFile save;
  LocalAdvertService adverts;
  std::unique_ptr<testing::TestEngine> engine_;
  GameController* gc = nullptr;
  AdsController* ads = nullptr;
};

// ---- start-up ----

TEST_F(GameControllerTest, FreshStoreStartsPlaythroughOneOnStageOne) {
  // Nothing is written to the store first, so the values below are the defaults for an empty save
  // combined with the stage 1 rows of the fixture tables.
  Launch();
  EXPECT_EQ(GameController::GetInstance(), gc);
  EXPECT_EQ(gc->gameDB, &GameDB::GetInstance());
  EXPECT_EQ(gc->gameNth, 1);
  EXPECT_EQ(gc->stageId, 1);
  EXPECT_EQ(gc->playerLevel, 0);
  EXPECT_EQ(gc->gemLevel, 0);
  EXPECT_EQ(gc->mukbangLevel, 0);
  EXPECT_EQ(gc->guestLevel, 0);
  EXPECT_EQ(gc->guestOpenLevel, 0);
  EXPECT_TRUE(gc->isAutoClickEnabled);
  EXPECT_FALSE(gc->isAutoAvoidMode);
  EXPECT_FALSE(gc->isBoosterMode);
  EXPECT_FALSE(gc->isMukbangMode);
  EXPECT_FALSE(gc->isClickerOff);
  // The time already spent starts at the full cooldown, not at zero, so a fresh game has no
  // cooldown left to wait out.
  EXPECT_EQ(gc->onAirCooltimeSpend, GameConst::MUKBANG_COOLTIME);
  EXPECT_EQ(gc->stageInfo.clickCost, 100);
  EXPECT_EQ(gc->missionInfos.size(), 5u);
  EXPECT_EQ(gc->playerLevelInfo().buff, 100);
  EXPECT_FLOAT_EQ(gc->gemLevelInfo().percent, 50.0f);
  EXPECT_EQ(gc->mukbangLevelInfo().reqClickCount, 100);
  EXPECT_THROW(gc->guestInfo(), std::out_of_range) << "no guest is invited at start";
  EXPECT_EQ(gc->GetCurrStageFoodName(), "달고나");
  EXPECT_EQ(gc->GetMessage("req_money"), "돈이 부족해요!");
  // An unknown message key gives an empty string and, below, an unknown product gives a null
  // pointer; neither lookup throws, unlike guestInfo().
  EXPECT_EQ(gc->GetMessage("no_such_message"), "");
  ASSERT_NE(gc->GetInAppInfo("view_AD"), nullptr);
  EXPECT_EQ(gc->GetInAppInfo("view_AD")->gemCount, 5);
  EXPECT_EQ(gc->GetInAppInfo("starter_pack"), nullptr);
}

TEST_F(GameControllerTest, ExchangeMoneyFollowsStageAndPlaythrough) {
  struct Case {
    std::int32_t gameNth;
    std::int32_t stageId;
    std::int32_t exchange;
  };
  // Stage 1 pays 1,000 and stage 2 2,500 per exchange; playthrough 2 triples, and later ones reuse it.
  for (const Case c : {Case{1, 1, 1000}, Case{1, 2, 2500}, Case{2, 1, 3000}, Case{2, 2, 7500}, Case{7, 2, 7500}}) {
    SCOPED_TRACE(std::to_string(c.gameNth) + "/" + std::to_string(c.stageId));
    // The price is worked out during start-up, so both numbers must be in the store before Launch.
    // EXCHANGE_MONEY is shared by all launches and must be set from the table value each time:
    // 2,500 x 3 gives 7,500 for playthrough 2, whatever the previous case left in it.
    db().SaveGameNth(c.gameNth);
    db().SaveCurrStageId(c.stageId);
    Launch();
    EXPECT_EQ(GameConst::EXCHANGE_MONEY, c.exchange);
    EXPECT_EQ(gc->gameNth, c.gameNth);
    EXPECT_EQ(gc->stageId, c.stageId);
  }
}

TEST_F(GameControllerTest, APlaythroughNumberBelowOneIsReadAsOneKeepingTheSave) {
  for (const std::int32_t nth : {0, -3}) {
    SCOPED_TRACE(nth);
    db().SaveGameNth(nth);
    db().SaveCurrStageId(2);
    db().SaveMoneyCount(4321);
    db().SaveIsMissionClear("st02_guard", true);
    // The capture has to exist before Launch, because the line it looks for is written during
    // start-up.
    LogCapture log;
    Launch();
    EXPECT_EQ(gc->gameNth, 1);
    // The corrected number is also written back to the store, so the next start reads a valid
    // playthrough. The stage, money and mission saved above must survive that correction.
    EXPECT_EQ(db().LoadGameNth(), 1);
    EXPECT_TRUE(log.Contains("read as playthrough 1"));
    EXPECT_EQ(gc->stageId, 2);
    EXPECT_EQ(gc->moneyCount, 4321);
    EXPECT_TRUE(gc->missionInfos.At("st02_guard").isClear);
    EXPECT_EQ(GameConst::EXCHANGE_MONEY, 2500) << "playthrough 1's stage-2 prices";
  }
}

TEST_F(GameControllerTest, CostInfoLogsThePlaythroughChoice) {
  db().SaveGameNth(5);
  LogCapture log;
  Launch();
  EXPECT_TRUE(log.Contains("gameNth = 5"));
  EXPECT_TRUE(log.Contains("NextGameCostInfo.MAX_GAME_NTH = 2"));
  // Playthrough 5 has no cost row of its own, so the choice is capped at the highest one: the
  // smaller of 5 and 2 is 2. gameNth itself stays 5.
  EXPECT_TRUE(log.Contains("game = 2"));
  EXPECT_EQ(gc->GetNextGameCostInfo().clickCost, 1000);
  EXPECT_EQ(gc->GetNextMukbangCostInfo().costMulipleValue, 2);
}

TEST_F(GameControllerTest, AutoAvoidFollowsTheFirstEmployMission) {
  struct Case {
    std::int32_t stageId;
    const char* cleared;
    bool autoAvoid;
  };
  // Stage 2's first match is a shop item with the AutoAvoid buff, ahead of its "Employ" mission.
  const Case cases[] = {{1, "st01_employ", true},
                        {1, "speaker", false},
                        {2, "st02_employ", false},
                        {2, "st02_guard", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cleared);
    // Without the wipe, st01_employ cleared in the first case would still be in the save and would
    // switch auto-avoid on in the second, where it must be off.
    db().RemoveAllGameData();
    db().SaveCurrStageId(c.stageId);
    db().SaveIsMissionClear(c.cleared, true);
    Launch();
    EXPECT_EQ(gc->isAutoAvoidMode, c.autoAvoid);
  }
  // This still looks at the last launch, on stage 2. The mission returned is the shop item
  // st02_guard, since the first match in table order wins, and that is why clearing st02_employ
  // alone left auto-avoid off.
  ASSERT_NE(gc->GetEmployMissionInfo(), nullptr);
  EXPECT_EQ(gc->GetEmployMissionInfo()->missionId, "st02_guard");
}

TEST_F(GameControllerTest, MainLevelIsPerStageOthersCarryOver) {
  // The first argument is the stage: level 3 belongs to stage 1, so a launch on stage 2 reads that
  // stage's own level, 0. The gem, mukbang and guest levels are saved without a stage and come
  // back unchanged.
  db().SavePlayerLevel(1, 3);
  db().SaveGemLevel(2);
  db().SaveMukbangLevel(1);
  db().SaveGuestOpenLevel(2);
  db().SaveIsAutoClickEnabled(false);
  db().SaveCurrStageId(2);
  Launch();
  EXPECT_EQ(gc->playerLevel, 0) << "stage 2 was never played";
  EXPECT_EQ(gc->gemLevel, 2);
  EXPECT_EQ(gc->mukbangLevel, 1);
  EXPECT_EQ(gc->guestOpenLevel, 2);
  EXPECT_FALSE(gc->isAutoClickEnabled);
}

TEST_F(GameControllerTest, TappingIsLiveOnlyAfterStartClickerGame) {
  Launch(/*startGame=*/false);
  EXPECT_FALSE(gc->isClickerMode);
  EXPECT_FALSE(gc->gameTimer->IsTimerOn());
  EXPECT_FALSE(gc->mukbangTimer->IsTimerOn());
  // A tap before clicker mode must leave the money alone, so the balance is kept here and reused
  // for the first paid tap further down.
  const std::int64_t before = gc->moneyCount;
  gc->OnFingerClickerDown(false);
  EXPECT_EQ(gc->moneyCount, before);

  gc->StartClickerGame();
  EXPECT_TRUE(gc->isClickerMode);
  EXPECT_TRUE(gc->gameTimer->IsTimerOn());
  EXPECT_TRUE(gc->mukbangTimer->IsTimerOn());
  // Starting the clicker starts the attack and mukbang countdowns but not the booster's, which
  // waits for a booster to be used.
  EXPECT_FALSE(gc->boosterTimer->IsTimerOn());
  gc->OnFingerClickerDown(false);
  // Level 0 has a buff of 100% and no mission is cleared, so a tap earns the bare price of 100. It
  // is in the save straight after the tap.
  EXPECT_EQ(gc->moneyCount, before + 100);
  EXPECT_EQ(db().LoadMoneyCount(), before + 100);
}

TEST_F(GameControllerTest, ABadStageIdFailsTheStartUpWithAnError) {
  db().SaveCurrStageId(9);
  // The fixture tables have no usable stage 9. The test asks for an exception of whatever type, so
  // the start-up cannot go on with a stage it could not load.
  EXPECT_ANY_THROW(Launch());
}

// ---- percentage step ----

TEST(GameControllerPercentTest, Float32StepWithTiesToEven) {
  struct Case {
    std::int32_t percent;
    std::int64_t amount;
    std::int64_t result;
  };
  // A tie goes to the even neighbour: 50% of 5 is 2.5 and gives 2, 50% of 7 is 3.5 and gives 4,
  // and 50% of 3 is 1.5 and gives 2. Results too large for 64 bits stop at the limit of their
  // sign, as the two 1000% rows show.
  const Case cases[] = {
      {50, 5, 2},       {50, 7, 4},       {50, 3, 2},          {-50, 5, -2},     {150, 200, 300},
      {200, 300, 600},  {100, 0, 0},      {0, 12345, 0},       {110, 1890, 2079},
      // 1.05f * 30 is 31.499998 in float32; a double step would see 31.5 and pay 32.
      {105, 30, 31},
      // 2^24 + 1 is not a float32: the precision loss is part of the income.
      {100, 16'777'217, 16'777'216},
      {1000, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()},
      {1000, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameController::ApplyPercent(c.percent, c.amount), c.result) << c.percent << "% of " << c.amount;
  }
}

// ---- click economy ----

class ClickEconomyTest : public GameControllerTest {
 protected:
  // The worked example: price 100, two cleared Click buffs of 50, main level 1 (150%), one
  // cleared TotalClick of 200: 600 a tap.
  void LaunchWorkedExample() {
    // Missions, level, money and boosters are read at start-up, so they are all written before
    // Launch.
    db().SaveIsMissionClear("speaker", true);
    db().SaveIsMissionClear("sign", true);
    db().SaveIsMissionClear("lamp", true);
    db().SavePlayerLevel(1, 1);
    db().SaveMoneyCount(1000);
    db().SaveBoosterCount(2);
    Launch();
  }
};

TEST_F(ClickEconomyTest, WorkedExampleAndBooster) {
  LaunchWorkedExample();
  // The two Click buffs add to the price, 100 + 50 + 50 = 200; the level makes it 300 at 150%, and
  // the TotalClick buff of 200% doubles that to 600.
  EXPECT_EQ(gc->CalcClickMoneyCount(), 600);
  // The press pays and the release does not: the pair moves the balance once, from 1,000 to 1,600.
  gc->OnFingerClickerDown(false);
  gc->OnFingerClickerUp(false);
  EXPECT_EQ(gc->moneyCount, 1600);
  EXPECT_EQ(db().LoadMoneyCount(), 1600);

  // Using a booster takes one of the two saved ones and stores the new count at once, before any
  // booster tap has earned anything.
  gc->HandleBoosterClick();
  ASSERT_TRUE(gc->isBoosterMode);
  EXPECT_EQ(gc->boosterCount, 1);
  EXPECT_EQ(db().LoadBoosterCount(), 1);
  EXPECT_FALSE(gc->gameTimer->IsTimerOn()) << "the attack countdown pauses";
  EXPECT_TRUE(gc->boosterTimer->IsTimerOn());
  EXPECT_EQ(gc->CalcClickMoneyCount(), 6000);

  gc->OnFingerClickerDown(false);  // the player's own taps are ignored while the booster runs
  EXPECT_EQ(gc->moneyCount, 1600);
  // Booster taps come in through their own pair of methods, which is how they still pay while the
  // ordinary ones are ignored: 1,600 + 6,000 = 7,600.
  gc->HandleBoosterClickDown();
  gc->HandleBoosterClickUp();
  EXPECT_EQ(gc->moneyCount, 7600);

  gc->HandleBoosterClick();  // a second press while running does nothing
  EXPECT_EQ(gc->boosterCount, 1);

  // The end of the booster swaps the two timers back, so the attack countdown runs again, and taps
  // return to 600 each.
  gc->OnBoosterFinished();
  EXPECT_FALSE(gc->isBoosterMode);
  EXPECT_TRUE(gc->gameTimer->IsTimerOn());
  EXPECT_FALSE(gc->boosterTimer->IsTimerOn());
  gc->HandleBoosterClickDown();  // a late booster tick after the end earns nothing
  EXPECT_EQ(gc->moneyCount, 7600);
  gc->OnFingerClickerDown(false);
  EXPECT_EQ(gc->moneyCount, 8200);
}

TEST_F(ClickEconomyTest, AutoTapsNeedTheOptionBoosterTapsDoNot) {
  LaunchWorkedExample();
  gc->SetAutoClickEnable(false);
  EXPECT_FALSE(db().LoadIsAutoClickEnabled());

  // The argument marks the tap as automatic. With the option off it earns nothing, while the same
  // call with false, a tap by the player, still pays 600.
  gc->OnFingerClickerDown(true);
  EXPECT_EQ(gc->moneyCount, 1000);
  gc->OnFingerClickerDown(false);
  EXPECT_EQ(gc->moneyCount, 1600);

  gc->HandleBoosterClick();
  gc->HandleBoosterClickDown();
  EXPECT_EQ(gc->moneyCount, 7600);
  // The booster has to end before the last check, since ordinary taps, automatic ones included,
  // earn nothing while it runs.
  gc->OnBoosterFinished();

  gc->SetAutoClickEnable(true);
  EXPECT_TRUE(db().LoadIsAutoClickEnabled());
  gc->OnFingerClickerDown(true);
  EXPECT_EQ(gc->moneyCount, 8200);
}

TEST_F(ClickEconomyTest, TapsAreIgnoredWhileClickerIsOff) {
  LaunchWorkedExample();
  // The flag is set directly on a running game in clicker mode with boosters in hand, so it is the
  // one thing standing between these calls and a payout.
  gc->isClickerOff = true;
  gc->OnFingerClickerDown(false);
  gc->OnFingerClickerUp(false);
  gc->HandleBoosterClick();
  gc->HandleBoosterClickDown();
  EXPECT_EQ(gc->moneyCount, 1000);
  EXPECT_EQ(gc->gemCount, 0);
}

TEST_F(ClickEconomyTest, BoosterRefusals) {
  db().SaveBoosterCount(0);
  Launch(/*startGame=*/false);
  gc->HandleBoosterClick();  // not yet in clicker mode
  EXPECT_FALSE(gc->isBoosterMode);
  gc->StartClickerGame();
  gc->HandleBoosterClick();  // no boosters left
  EXPECT_FALSE(gc->isBoosterMode);
  // A refused press must leave the count at 0, both in memory and in the save, and not take it to
  // -1.
  EXPECT_EQ(gc->boosterCount, 0);
  EXPECT_EQ(db().LoadBoosterCount(), 0);
}

TEST_F(ClickEconomyTest, GemRollsUseTheLuckLevelAndTheStageRange) {
  db().SaveGemLevel(2);  // 100%: every counted tap finds gems
  Launch();
  // The number of gems is random, so the test checks the bounds on 50 taps instead of one exact
  // value. With luck at 100% a tap that finds nothing is an error, and stage 1 gives 1 to 3.
  for (int i = 0; i < 50; ++i) {
    const std::int64_t before = gc->gemCount;
    gc->OnFingerClickerDown(false);
    const std::int64_t found = gc->gemCount - before;
    EXPECT_GE(found, 1);
    EXPECT_LE(found, 3);
  }
  EXPECT_EQ(db().LoadGemCount(), gc->gemCount);
  // A chance of zero or below must never count as a win, even at the lowest possible roll.
  EXPECT_FALSE(gc->CheckGemLuck(0.0f));
  EXPECT_FALSE(gc->CheckGemLuck(-5.0f));
}

TEST_F(ClickEconomyTest, MoneySaturatesInsteadOfOverflowing) {
  // The balance is 10 below the largest 64-bit value and a tap pays 100. A plain signed addition
  // would overflow, which is undefined in C++, so the sum has to stop at the maximum and that
  // value is what gets saved.
  db().SaveMoneyCount(std::numeric_limits<std::int64_t>::max() - 10);
  Launch();
  LogCapture log;
  gc->OnFingerClickerDown(false);
  EXPECT_EQ(gc->moneyCount, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(db().LoadMoneyCount(), std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(log.Contains("saturated"));
}

TEST_F(ClickEconomyTest, SubscriberBuffThresholds) {
  Launch();
  // Results are percentages, so 100 leaves the income as it is. The comparison is strictly
  // greater: 1,000 subscribers still give 100 and the 1,001st brings 110.
  EXPECT_EQ(gc->CalcSubscriberBuff(0), 100);
  EXPECT_EQ(gc->CalcSubscriberBuff(1000), 100) << "a count equal to a threshold does not earn it yet";
  EXPECT_EQ(gc->CalcSubscriberBuff(1001), 110);
  EXPECT_EQ(gc->CalcSubscriberBuff(10000), 110);
  EXPECT_EQ(gc->CalcSubscriberBuff(10001), 120);
}

TEST_F(ClickEconomyTest, StageSixBuffChain) {
  // Stage 6 has a bare price of 600, and the Click percentages below are taken from that price,
  // not from a running total.
  db().SaveCurrStageId(6);
  db().SaveIsMissionClear("add_menu_01", true);      // Click 10 on the bare 600: +60
  db().SaveIsMissionClear("employ_alba_01", true);   // a Click buff, but buff employees count apart
  db().SaveMissionClearCount("employ_alba_01", 3);   // 10% x 3 hired: +180
  db().SaveMissionClearCount("employ_emo_01", 0);    // never hired: nothing
  db().SaveIsMissionClear("shop_level_up", true);    // TotalClick 150
  db().SaveIsMissionClear("sauce_level_01", true);   // sauces: only the best one, 150
  db().SaveIsMissionClear("sauce_level_02", true);
  db().SaveSubscriberCount(1001);                    // 110%
  Launch();
  LogCapture log;
  // (600 + 60 + 180) = 840 -> x100% -> x150% = 1260 -> sauce 150% = 1890 -> subscribers 110% = 2079.
  EXPECT_EQ(gc->CalcClickMoneyCount(), 2079);
  // The hired count multiplies the employee's buff before it is applied: 3 x 10% is logged as 30%,
  // and 30% of 600 is the 180 in the sum above.
  EXPECT_TRUE(log.Contains("alba buff apply : 30%"));

  // Rounding happens at each step, which shows at a price of 123,456: 10% gives 12,346 and 30%
  // gives 37,037, together 172,839. At 150% that is 259,258.5, a tie that goes to 259,258, and the
  // sauce's 150% makes 388,887. Merging or reordering steps changes these results.
  struct Case {
    std::int64_t price;
    std::int64_t subscribers;
    bool booster;
    std::int64_t income;
  };
  // The booster's x10 comes before the subscriber buff's float32 step. At a price of 123,456 the
  // chain reaches 388,887 a tap: x10 then 110% is 4,277,757, while 110% then x10 would be 4,277,760.
  const Case cases[] = {
      {600, 1001, false, 2079},         {600, 1001, true, 20790},
      {123'456, 1001, false, 427'776},  {123'456, 1001, true, 4'277'757},
      {123'456, 10'001, true, 4'666'644}, {123'456, 0, true, 3'888'870},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " / " + std::to_string(c.subscribers) + (c.booster ? " / booster" : ""));
    // The fields are changed on the running controller and the next calculation must use them, so
    // the income cannot be cached. Setting isBoosterMode directly spends no booster and touches no
    // timer.
    gc->stageInfo.clickCost = c.price;
    gc->subscriberCount = c.subscribers;
    gc->isBoosterMode = c.booster;
    EXPECT_EQ(gc->CalcClickMoneyCount(), c.income);
  }
}

// ---- level-ups ----

TEST_F(GameControllerTest, MainLevelUpWithExactlyThePriceAndTheMaxLevelMission) {
  db().SaveMoneyCount(200);
  Launch();
  // Having exactly the price is enough: the first level costs 200 and leaves 0. The next two cost
  // 400 and 800.
  gc->OnMainLevelupClick();
  EXPECT_EQ(gc->playerLevel, 1);
  EXPECT_EQ(gc->moneyCount, 0);
  EXPECT_EQ(db().LoadPlayerLevel(1), 1);
  EXPECT_EQ(db().LoadMoneyCount(), 0);

  gc->OnMainLevelupClick();  // 400 needed, none in hand: silently nothing
  EXPECT_EQ(gc->playerLevel, 1);

  // Level 2 takes 400 of the 1,199 and leaves 799, so the second press is one short of 800 and
  // must change nothing.
  gc->moneyCount = 1199;  // one won short of levels 2 and 3 together
  gc->OnMainLevelupClick();
  EXPECT_EQ(gc->playerLevel, 2);
  gc->OnMainLevelupClick();
  EXPECT_EQ(gc->playerLevel, 2);
  EXPECT_FALSE(gc->missionInfos.At("st01_max_level").isClear);

  gc->moneyCount = 800;
  // The gem count is kept just before the last level-up, so the difference afterwards is the
  // reward of the mission that reaching the top level clears.
  const std::int64_t gems = gc->gemCount;
  gc->OnMainLevelupClick();
  EXPECT_EQ(gc->playerLevel, 3);
  EXPECT_TRUE(gc->missionInfos.At("st01_max_level").isClear);
  EXPECT_TRUE(db().LoadIsMissionClear("st01_max_level"));
  EXPECT_EQ(gc->gemCount, gems + 15);
  EXPECT_EQ(db().LoadGemCount(), gems + 15);

  // The money is far above any price here, so it is the level limit that stops the purchase, and
  // no money may be taken for it.
  gc->moneyCount = 1'000'000;
  gc->OnMainLevelupClick();  // the top level: nothing more to buy
  EXPECT_EQ(gc->playerLevel, 3);
  EXPECT_EQ(gc->moneyCount, 1'000'000);
}

TEST_F(GameControllerTest, GemLevelUpWithExactlyThePrice) {
  db().SaveMoneyCount(500);
  Launch();
  gc->OnGemLevelupClick();
  EXPECT_EQ(gc->gemLevel, 1);
  EXPECT_EQ(gc->moneyCount, 0);
  EXPECT_EQ(db().LoadGemLevel(), 1);
  // The second level costs 900, so 899 must be refused and 900 accepted.
  gc->moneyCount = 899;
  gc->OnGemLevelupClick();
  EXPECT_EQ(gc->gemLevel, 1);
  gc->moneyCount = 900;
  gc->OnGemLevelupClick();
  EXPECT_EQ(gc->gemLevel, 2);
  gc->moneyCount = 100000;
  gc->OnGemLevelupClick();
  EXPECT_EQ(gc->gemLevel, 2) << "level 2 is the top";
}

TEST_F(GameControllerTest, MukbangLevelUpToTheTopClearsItsMission) {
  db().SaveCurrStageId(6);
  // This level-up is paid in gems, not money: 3 for the first level and 4 for the second.
  db().SaveGemCount(3);
  Launch();
  gc->OnMukbangLevelUpButtonClick();
  EXPECT_EQ(gc->mukbangLevel, 1);
  EXPECT_EQ(gc->gemCount, 0);
  EXPECT_EQ(db().LoadMukbangLevel(), 1);
  gc->OnMukbangLevelUpButtonClick();  // 4 gems needed: "req_gem" (no window here) and nothing else
  EXPECT_EQ(gc->mukbangLevel, 1);
  // The 4 gems are spent first and the mission's 30 are added after, which gives exactly 30 at the
  // end.
  gc->gemCount = 4;
  gc->BuyMukbangLevelUp();
  EXPECT_EQ(gc->mukbangLevel, 2);
  EXPECT_TRUE(gc->missionInfos.At("mukbang_level_50").isClear);
  EXPECT_EQ(gc->gemCount, 30) << "the mission's reward";
  // With 30 gems in hand the player could pay again, so unchanged gems show that the top level
  // refuses before charging.
  gc->BuyMukbangLevelUp();
  EXPECT_EQ(gc->mukbangLevel, 2);
  EXPECT_EQ(gc->gemCount, 30);
}

// ---- missions and stages ----

TEST_F(GameControllerTest, ClearingEveryMissionOfTheStage) {
  Launch();
  EXPECT_FALSE(gc->IsAllMissionClear());
  std::int64_t gems = gc->gemCount;
  // The entries are bound by reference, so the controller gets its own mission records and not
  // copies; IsAllMissionClear reads the same records afterwards.
  for (auto& [id, mission] : gc->missionInfos) {
    gc->HandleMissionCliear(mission);
    gems += mission.clearGem;
    EXPECT_TRUE(db().LoadIsMissionClear(id));
  }
  EXPECT_TRUE(gc->IsAllMissionClear());
  EXPECT_EQ(gc->gemCount, gems);
  EXPECT_EQ(db().LoadGemCount(), gems);
}

TEST_F(GameControllerTest, FinalNextStageAnswerPaysAndLoadsTheNextStage) {
  // Moving on from stage 1 costs 5,000, which leaves 1,000 of the 6,000.
  db().SaveMoneyCount(6000);
  Launch();
  // Answering no must neither change the saved stage nor ask for a scene.
  gc->OnNextStageFinalDialogResult(false);
  EXPECT_EQ(db().LoadCurrStageId(), 1);
  EXPECT_FALSE(engine_->engine().IsSceneSwitchPending());

  gc->OnNextStageFinalDialogResult(true);
  EXPECT_EQ(gc->moneyCount, 1000);
  EXPECT_EQ(db().LoadMoneyCount(), 1000);
  EXPECT_EQ(db().LoadCurrStageId(), 2);
  // The switch is only requested here, as no frame runs to carry it out. The new stage number and
  // the reduced money are already saved by then, ready for the start-up that follows.
  EXPECT_TRUE(engine_->engine().IsSceneSwitchPending());
}

TEST_F(GameControllerTest, NextStageNeverLeavesTheMoneyNegative) {
  // One short of the 5,000 price. The answer itself has to check the money again, because the test
  // calls it directly and no earlier step has refused.
  db().SaveMoneyCount(4999);
  Launch();
  gc->OnNextStageFinalDialogResult(true);
  EXPECT_EQ(gc->moneyCount, 4999);
  EXPECT_EQ(db().LoadCurrStageId(), 1);
  EXPECT_FALSE(engine_->engine().IsSceneSwitchPending());
}

TEST_F(GameControllerTest, TotalBunsikRewardHappensOnce) {
  db().SaveCurrStageId(6);
  for (std::string_view id : GameController::TOTAL_BUNSIK_MISSION_IDS) {
    // Every required mission but one is cleared in advance, so a single missing one must be enough
    // to hold the reward back.
    if (id != "employ_delivery_03") db().SaveIsMissionClear(id, true);
  }
  Launch();
  EXPECT_FALSE(gc->CheckTotalBunsikMissionClear());
  // HandleTotalBunsik checks the condition itself, so calling it too early changes nothing.
  gc->HandleTotalBunsik();
  EXPECT_FALSE(gc->missionInfos.At("shop_level_up").isClear);

  gc->HandleMissionCliear(gc->missionInfos.At("employ_delivery_03"));
  EXPECT_TRUE(gc->CheckTotalBunsikMissionClear());
  // Read after the delivery mission has paid its own gems, so the difference below is the 50 of
  // the total reward alone.
  const std::int64_t gems = gc->gemCount;
  gc->HandleTotalBunsik();
  EXPECT_TRUE(gc->missionInfos.At("shop_level_up").isClear);
  EXPECT_TRUE(db().LoadIsNoticeDone("total_bunsik_notice"));
  EXPECT_EQ(gc->gemCount, gems + 50);
  gc->HandleTotalBunsik();
  EXPECT_EQ(gc->gemCount, gems + 50) << "the reward is not repeated";
}

TEST_F(GameControllerTest, TotalBunsikIsStageSixOnly) {
  Launch();
  EXPECT_FALSE(gc->CheckTotalBunsikMissionClear());
  // Stage 1 does not qualify for this reward, and the call must return quietly there instead of
  // throwing.
  EXPECT_NO_THROW(gc->HandleTotalBunsik());
}

// ---- adverts ----

TEST_F(GameControllerTest, AdvertOutcomes) {
  db().SaveBoosterCount(1);
  db().SaveGemCount(10);
  db().SaveTicketCount(0);
  Launch();
  struct Case {
    const char* scripted;
    bool granted;
  };
  for (const Case c : {Case{"notready", false}, Case{"skipped", false}, Case{"failed", false}, Case{"error", false},
                       Case{"finished", true}}) {
    SCOPED_TRACE(c.scripted);
    // The counts are read again in each round, so every outcome is measured by its own change.
    const std::int32_t boosters = gc->boosterCount;
    const std::int64_t gems = gc->gemCount;
    const std::int32_t tickets = gc->ticketCount;
    // The outcome must be scripted before the advert starts; Tick then delivers it, and the
    // rewards are checked after that. A finished advert gives 1 booster, 5 gems and 2 tickets, the
    // other four outcomes nothing.
    adverts.SetNextOutcome(c.scripted);
    gc->OnAdMsgResult(true);
    adverts.Tick();
    EXPECT_EQ(gc->boosterCount, boosters + (c.granted ? 1 : 0));
    EXPECT_EQ(gc->gemCount, gems + (c.granted ? 5 : 0));
    EXPECT_EQ(gc->ticketCount, tickets + (c.granted ? 2 : 0));
    // Memory and save must agree after the refused outcomes too, not just after a reward.
    EXPECT_EQ(db().LoadBoosterCount(), gc->boosterCount);
    EXPECT_EQ(db().LoadGemCount(), gc->gemCount);
    EXPECT_EQ(db().LoadTicketCount(), gc->ticketCount);
  }
  const std::int64_t gems = gc->gemCount;
  gc->OnAdMsgResult(false);  // closing the question starts nothing
  EXPECT_FALSE(adverts.IsShowing());
  // The extra tick would deliver any advert that had been started after all.
  adverts.Tick();
  EXPECT_EQ(gc->gemCount, gems);
}

}  // namespace
}  // namespace stall

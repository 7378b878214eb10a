// The employees' side of GameController on the real SQLite store and the stalls fixture tables:
// the stage employee of stages 1 to 5 and the buff employees of the last stage, with their counts,
// clears, gem rewards, the income they raise and the total-bunsik reward.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "features/employees/EmployBox.h"
#include "ui/StallsWorld.h"

namespace stall {
namespace {

// Plays the hiring rules through GameController's click handlers and checks the result both in the
// controller and in the store. A test first writes a save, then calls Launch, which starts the
// game on it, then presses buttons by calling the handlers. Saves written after a Launch need
// another Launch to count, which is also how tests prove that a state survives a restart. The
// accessors go through world on each call, so they follow whichever controller it points to after
// a relaunch.
class GameControllerEmployTest : public ::testing::Test {
 protected:
  testing::StallsWorld world;
  GameDB& db() { return world.db(); }
  GameController& gc() { return *world.gc; }
  MissionInfo& mission(const std::string& id) { return gc().missionInfos.At(id); }
  // Clears a buff-employee type's level-1 record in the store as five hires would.
  void SaveHiredFive(const std::string& type) {
    // All three levels get the count because a hire counts on all three; only level 1 gets the
    // clear flag. For "emo" that is a count of 5 on employ_emo_01 to 03 and a clear on
    // employ_emo_01.
    for (int level = 1; level <= 3; ++level) db().SaveMissionClearCount("employ_" + type + "_0" + std::to_string(level), 5);
    db().SaveIsMissionClear("employ_" + type + "_01", true);
  }
};

TEST_F(GameControllerEmployTest, HiringTheStageEmployeeTurnsAutoAvoidOn) {
  db().SaveGemCount(20);
  db().SavePlayerLevel(1, 20);
  world.Launch();
  EXPECT_FALSE(gc().isAutoAvoidMode);
  world.employ().OpenWindow();

  gc().OnEmployBuyClick("st01_employ");
  EXPECT_TRUE(gc().isAutoAvoidMode);
  EXPECT_TRUE(mission("st01_employ").isClear);
  EXPECT_EQ(gc().gemCount, 10) << "20 paid, its clear reward of 10 paid back";
  EXPECT_EQ(db().LoadGemCount(), 10);
  EXPECT_TRUE(db().LoadIsMissionClear("st01_employ"));
  EXPECT_FALSE(world.employ().window->IsActiveSelf()) << "the window closes";
  // Asserted rather than expected, because the next line indexes the first box.
  ASSERT_EQ(world.employ().Boxes().size(), 1u);
  EXPECT_FALSE(world.employ().Boxes()[0]->buyButton->interactable) << "rebuilt with the hire spent";
  EXPECT_TRUE(world.charWindow().IsOpen());
  EXPECT_EQ(world.charWindow().MessageText(), "안녕하세요, 사장님!");
  EXPECT_FALSE(db().LoadIsCharScriptDone("st01_employ_hello")) << "the greeting is not marked as seen";

  // Hired once: a second call takes nothing.
  gc().gemCount = 100;
  // With 100 gems in hand the price of 20 is no obstacle, so the unchanged count shows that the
  // earlier hire is what stops this one.
  gc().OnEmployBuyClick("st01_employ");
  EXPECT_EQ(gc().gemCount, 100);

  world.Launch();
  EXPECT_TRUE(gc().isAutoAvoidMode) << "derived from the cleared mission at the next start";
}

// The same save as the successful hire but with 19 gems, one short of the price, so the gem check
// alone decides the outcome.
TEST_F(GameControllerEmployTest, StageEmployeeWithoutTheGemsIsNotHired) {
  db().SaveGemCount(19);
  db().SavePlayerLevel(1, 20);
  world.Launch();
  gc().OnEmployBuyClick("st01_employ");
  EXPECT_FALSE(gc().isAutoAvoidMode);
  EXPECT_FALSE(mission("st01_employ").isClear);
  EXPECT_EQ(gc().gemCount, 19);
  EXPECT_FALSE(world.error().IsOpen()) << "the window has shown req_gem already";
}

TEST_F(GameControllerEmployTest, EmployNavigationOpensTheStagesWindow) {
  struct Case {
    std::int32_t stage;
    bool buffWindow;
  };
  for (const Case c : {Case{1, false}, Case{6, true}}) {
    SCOPED_TRACE(c.stage);
    db().SaveCurrStageId(c.stage);
    // The stage is read from the save, so each case needs a launch of its own. Checking both
    // windows proves that one opened and the other stayed shut.
    world.Launch();
    gc().OnEmployNavButtonClick();
    EXPECT_EQ(world.buffEmp().window->IsActiveSelf(), c.buffWindow);
    EXPECT_EQ(world.employ().window->IsActiveSelf(), !c.buffWindow);
  }
}

TEST_F(GameControllerEmployTest, FifthHireClearsLevelOneAndPaysItsGems) {
  db().SaveCurrStageId(6);
  // Enough for six hires at 10,000 each. After the fifth, 10,000 is left, so the refused sixth
  // hire cannot be blamed on a lack of money.
  db().SaveMoneyCount(60'000);
  world.Launch();
  EXPECT_EQ(gc().GetLastBuffEmpMissionInfo("alba"), nullptr) << "never hired";

  for (int hire = 1; hire <= 4; ++hire) gc().OnBuffEmpBuyButtonClick("alba", 1);
  for (const char* id : {"employ_alba_01", "employ_alba_02", "employ_alba_03"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(mission(id).clearCount, 4) << "every hire counts on all three levels";
    EXPECT_EQ(db().LoadMissionClearCount(id), 4);
    EXPECT_FALSE(mission(id).isClear);
  }
  EXPECT_EQ(gc().moneyCount, 20'000);
  EXPECT_EQ(gc().gemCount, 0) << "the first four pay nothing";
  // Compares addresses: the method returns the record held in missionInfos, not a copy. Level 1 is
  // reported from the first hires on, although its record is not clear yet.
  EXPECT_EQ(gc().GetLastBuffEmpMissionInfo("alba"), &mission("employ_alba_01"));
  EXPECT_EQ(gc().GetCurrentBuffEmpLevel("alba"), 1);

  gc().OnBuffEmpBuyButtonClick("alba", 1);
  EXPECT_EQ(mission("employ_alba_01").clearCount, 5);
  EXPECT_TRUE(mission("employ_alba_01").isClear);
  EXPECT_TRUE(db().LoadIsMissionClear("employ_alba_01"));
  EXPECT_FALSE(mission("employ_alba_02").isClear);
  EXPECT_EQ(gc().gemCount, 5) << "level 1's clear reward";
  EXPECT_EQ(db().LoadGemCount(), 5);
  EXPECT_EQ(gc().moneyCount, 10'000);
  EXPECT_EQ(db().LoadMoneyCount(), 10'000);

  // The count is already at its limit of 5, so the call neither charges nor opens a message.
  gc().OnBuffEmpBuyButtonClick("alba", 1);
  EXPECT_EQ(mission("employ_alba_01").clearCount, 5) << "no sixth hire";
  EXPECT_EQ(gc().moneyCount, 10'000);
  EXPECT_FALSE(world.error().IsOpen());
}

TEST_F(GameControllerEmployTest, BuffEmployeeShortOfMoneySaysSo) {
  db().SaveCurrStageId(6);
  // One short of the 10,000 a first alba hire costs. The emo type is saved with its five hires so
  // that its upgrade gets as far as the money check.
  db().SaveMoneyCount(9'999);
  SaveHiredFive("emo");
  world.Launch();
  gc().OnBuffEmpBuyButtonClick("alba", 1);
  EXPECT_TRUE(world.error().IsOpen());
  EXPECT_EQ(world.error().MessageText(), "돈이 부족해요!");
  EXPECT_EQ(mission("employ_alba_01").clearCount, 0);
  // Closes the first message, so that finding the window open again proves the upgrade raised its
  // own.
  world.error().OnOkButtonClick();

  gc().OnBuffEmpUpgradeButtonClick("emo");  // level 2 costs 60,000
  EXPECT_TRUE(world.error().IsOpen());
  EXPECT_FALSE(mission("employ_emo_02").isClear);
  EXPECT_EQ(gc().moneyCount, 9'999);
}

// A hire adds its level's percentage of the bare 600: at level 1, 20% is 120, so two hires add 240
// and five add 600. An upgrade replaces the percentage for all five hires: 240 x 5 = 1200 at level
// 2, then 480 x 5 = 2400 at level 3.
TEST_F(GameControllerEmployTest, IncomeAfterAnUpgradeIsTheLevelTwoBuffTimesFive) {
  db().SaveCurrStageId(6);
  db().SaveMoneyCount(1'000'000);
  world.Launch();
  EXPECT_EQ(gc().CalcClickMoneyCount(), 600) << "the stage's bare tap income";

  for (int hire = 1; hire <= 2; ++hire) gc().OnBuffEmpBuyButtonClick("alba", 1);
  EXPECT_EQ(gc().CalcClickMoneyCount(), 600 + 240) << "level 1 counts from the first hire: 20% x 2";

  for (int hire = 3; hire <= 5; ++hire) gc().OnBuffEmpBuyButtonClick("alba", 1);
  EXPECT_EQ(gc().CalcClickMoneyCount(), 600 + 600) << "20% x 5";

  gc().OnBuffEmpUpgradeButtonClick("alba");
  EXPECT_TRUE(mission("employ_alba_02").isClear);
  EXPECT_EQ(gc().GetCurrentBuffEmpLevel("alba"), 2);
  EXPECT_EQ(gc().GetLastBuffEmpMissionInfo("alba"), &mission("employ_alba_02"));
  EXPECT_EQ(gc().CalcClickMoneyCount(), 600 + 1200) << "40% x 5, not (20% + 40%) x 5";
  EXPECT_EQ(gc().gemCount, 5 + 10);
  // Five hires and one upgrade cost 50,000 + 40,000, which leaves 910,000.
  EXPECT_EQ(gc().moneyCount, 1'000'000 - 5 * 10'000 - 40'000);

  gc().OnBuffEmpUpgradeButtonClick("alba");
  EXPECT_EQ(gc().GetCurrentBuffEmpLevel("alba"), 3);
  EXPECT_EQ(gc().CalcClickMoneyCount(), 600 + 2400) << "80% x 5";

  // Taken after the level 3 upgrade, so the comparison below does not depend on that upgrade's
  // price.
  const std::int64_t money = gc().moneyCount;
  gc().OnBuffEmpUpgradeButtonClick("alba");
  EXPECT_EQ(gc().moneyCount, money) << "nothing past the top level";
  EXPECT_FALSE(world.error().IsOpen());
}

// Zero means that no level applies; on the last stage a hired type starts at 1.
TEST_F(GameControllerEmployTest, BuffEmployeeLevelIsZeroOffTheLastStage) {
  world.Launch();
  EXPECT_EQ(gc().GetCurrentBuffEmpLevel("alba"), 0);
}

TEST_F(GameControllerEmployTest, TotalBunsikRewardHappensOnce) {
  db().SaveCurrStageId(6);
  db().SaveMoneyCount(10'000'000);
  // The set needs all seven menus and all three levels of each employee type. This save lacks just
  // delivery's level 3, so the upgrade below closes the last gap.
  for (int i = 1; i <= 7; ++i) db().SaveIsMissionClear("add_menu_0" + std::to_string(i), true);
  for (const char* type : {"alba", "emo", "delivery"}) {
    SaveHiredFive(type);
    db().SaveIsMissionClear(std::string("employ_") + type + "_02", true);
    if (std::string(type) != "delivery") db().SaveIsMissionClear(std::string("employ_") + type + "_03", true);
  }
  world.Launch();
  world.buffEmp().OpenWindow();

  gc().OnBuffEmpUpgradeButtonClick("delivery");
  EXPECT_TRUE(mission("employ_delivery_03").isClear);
  EXPECT_TRUE(mission("shop_level_up").isClear);
  EXPECT_TRUE(db().LoadIsNoticeDone("total_bunsik_notice"));
  EXPECT_TRUE(db().LoadIsMissionClear("shop_level_up"));
  EXPECT_EQ(gc().gemCount, 15 + 50) << "level 3's reward and the total-bunsik reward";
  EXPECT_TRUE(world.notice().IsOpen());
  EXPECT_EQ(world.notice().TitleText(), "종합 분식");
  EXPECT_EQ(world.notice().MessageText(), "수입 200%!");
  EXPECT_FALSE(world.buffEmp().window->IsActiveSelf()) << "the window closes for the notice";
  world.notice().OnOkButtonClick();

  // A later buy completes nothing new: no second reward, no second notice.
  world.shop().OpenWindow();
  // The purchase brings 2 gems of its own, 65 to 67. A repeated total-bunsik reward would add 50
  // more.
  gc().OnShopItemBuyClick(mission("sauce_level_01"));
  EXPECT_TRUE(mission("sauce_level_01").isClear);
  EXPECT_EQ(gc().gemCount, 65 + 2);
  EXPECT_FALSE(world.notice().IsOpen());
  EXPECT_TRUE(world.shop().window->IsActiveSelf());

  // A fresh start has only the store to go by, so this shows that the reward's clear flag was
  // saved. The second sauce costs 2 gems and returns 2, which leaves 67.
  world.Launch();
  gc().OnShopItemBuyClick(mission("sauce_level_02"));
  EXPECT_EQ(gc().gemCount, 67 - 2 + 2);
  EXPECT_FALSE(world.notice().IsOpen());
}

// The same reward reached by the other handler: here the last gap closes with a hire, not an
// upgrade, so both paths must run the check.
TEST_F(GameControllerEmployTest, FifthHireThatCompletesTheSetPaysTheTotalBunsikReward) {
  db().SaveCurrStageId(6);
  db().SaveMoneyCount(10'000'000);
  for (int i = 1; i <= 7; ++i) db().SaveIsMissionClear("add_menu_0" + std::to_string(i), true);
  for (const char* type : {"alba", "emo", "delivery"}) {
    const std::string prefix = std::string("employ_") + type + "_0";
    // Levels 2 and 3 are clear for all three types, while level 1 is clear for alba and emo only.
    for (int level = 2; level <= 3; ++level) db().SaveIsMissionClear(prefix + std::to_string(level), true);
    if (std::string(type) != "delivery") SaveHiredFive(type);
  }
  // The upgrades are in, but delivery has four hires: its level-1 record is the set's last gap.
  for (int level = 1; level <= 3; ++level) db().SaveMissionClearCount("employ_delivery_0" + std::to_string(level), 4);
  world.Launch();
  world.buffEmp().OpenWindow();
  // Rules out that the launch already found the set complete; the reward below must come from the
  // hire.
  ASSERT_FALSE(gc().CheckTotalBunsikMissionClear());

  gc().OnBuffEmpBuyButtonClick("delivery", 1);
  EXPECT_TRUE(mission("employ_delivery_01").isClear);
  EXPECT_TRUE(mission("shop_level_up").isClear);
  EXPECT_TRUE(db().LoadIsMissionClear("shop_level_up"));
  EXPECT_TRUE(db().LoadIsNoticeDone("total_bunsik_notice"));
  EXPECT_EQ(gc().gemCount, 5 + 50) << "level 1's reward and the total-bunsik reward";
  EXPECT_TRUE(world.notice().IsOpen());
  EXPECT_EQ(world.notice().TitleText(), "종합 분식");
  EXPECT_FALSE(world.buffEmp().window->IsActiveSelf()) << "the window closes for the notice";
}

}  // namespace
}  // namespace stall

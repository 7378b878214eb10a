// The employee window built from the shipped layout: one box group per stage, the offer's texts,
// the gem check before the level check, and the hire through GameController.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "features/employees/EmployBox.h"
#include "ui/StallsWorld.h"

namespace stall {
namespace {

const std::string kBox = "canvas/Windows/EmployWindow/Window/Box/Container/Group01/Employee";

class EmployWindowTest : public ::testing::Test {
 protected:
  testing::StallsWorld world;
  GameDB& db() { return world.db(); }
  GameController& gc() { return *world.gc; }
};

TEST_F(EmployWindowTest, OfferShowsItsGemPriceAndTheLevelItNeeds) {
  world.Launch();
  ASSERT_NE(world.employ().employBoxGroup, nullptr);
  EXPECT_EQ(world.Text(kBox + "/Cost"), "X 20");
  EXPECT_EQ(world.Text(kBox + "/ReqLevel"), "메인 레벨 <color=#2E7431>20</color> 이상 고용 가능");
  EXPECT_TRUE(world.At(kBox + "/BuyButton").GetComponent<Button>()->interactable);
  EXPECT_FALSE(world.employ().window->IsActiveSelf()) << "built at Init, shown only when opened";
}

TEST_F(EmployWindowTest, GemCheckComesBeforeTheLevelCheck) {
  struct Case {
    std::int64_t gems;
    std::int32_t level;
    const char* refusal;  // null: hired
  };
  const Case cases[] = {
      {19, 25, "보석이 부족해요!"},
      {19, 0, "보석이 부족해요!"},
      {20, 19, "메인 레벨 20 이상부터 고용할 수 있어요."},
      {20, 20, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gems) + " gems, level " + std::to_string(c.level));
    db().RemoveAllGameData();
    db().SaveGemCount(c.gems);
    db().SavePlayerLevel(1, c.level);
    // Level 25 is the top: a save there has its goal cleared, or the start would pay it now.
    if (c.level == 25) db().SaveIsMissionClear("st01_max_level", true);
    world.Launch();
    world.employ().OpenWindow();
    world.Press(kBox + "/BuyButton");
    EXPECT_EQ(world.employ().selectedBuyMissionId, "st01_employ");
    EXPECT_EQ(world.error().IsOpen(), c.refusal != nullptr);
    if (c.refusal) {
      EXPECT_EQ(world.error().MessageText(), c.refusal);
      EXPECT_EQ(gc().gemCount, c.gems);
      EXPECT_FALSE(gc().isAutoAvoidMode);
      EXPECT_TRUE(world.employ().window->IsActiveSelf());
    } else {
      EXPECT_TRUE(gc().isAutoAvoidMode);
      EXPECT_TRUE(db().LoadIsMissionClear("st01_employ"));
      EXPECT_FALSE(world.employ().window->IsActiveSelf());
      // The rebuilt group greys the hire; the old one waits for the end of the frame.
      world.Frame();
      EXPECT_FALSE(world.At(kBox + "/BuyButton").GetComponent<Button>()->interactable);
    }
  }
}

TEST_F(EmployWindowTest, EachStageShowsItsOwnGroupAndTheLastStageNone) {
  db().SaveCurrStageId(2);
  world.Launch();
  ASSERT_EQ(world.employ().Boxes().size(), 1u);
  EXPECT_EQ(world.employ().Boxes()[0]->missionId, "st02_employ");
  EXPECT_EQ(world.Text("canvas/Windows/EmployWindow/Window/Box/Container/Group02/Employee/Cost"), "X 30");

  db().SaveCurrStageId(6);
  world.Launch();
  EXPECT_EQ(world.employ().employBoxGroup, nullptr);
  EXPECT_EQ(world.employ().container->ChildCount(), 0u) << "an empty window";
}

TEST_F(EmployWindowTest, BoxWithoutARecordStopsTheRefreshNamingTheId) {
  db().SaveCurrStageId(2);
  world.Launch();
  // Stage 2's table has no "st01_employ": show it stage 1's group.
  world.employ().employBoxGroupTemplates[1] = world.employ().employBoxGroupTemplates[0];
  try {
    world.employ().Refresh();
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No data! : missionId st01_employ");
  }
}

}  // namespace
}  // namespace stall

/*
 * Checks how a stage's settings come out of its cost table and the playthrough row. Prices in the
 * table are scaled by the row's multiplier, while tap money is taken from the row itself. Failures
 * must arrive as TableError with text that leads to the table at fault.
 */
#include <gtest/gtest.h>

#include "data/DataFixtures.h"
#include "data/StMissionCostTable.h"
#include "data/StageInfo.h"
#include "data/TableError.h"

namespace stall {
namespace {

using testing::CostInfo;
using testing::DataFixture;
using testing::ErrorMessage;

TEST(StageInfo, TakesTheFirstRowWithThePlaythroughMultiplier) {
  const StageInfo info = StageInfo::Load(DataFixture("basic"), 1, CostInfo(25, 3));
  // CostInfo(25, 3) supplies the tap money, 25, and the multiplier, 3; guard time and gem counts
  // are not multiplied.
  EXPECT_EQ(info.clickCost, 25) << "tap money comes from the playthrough table, not click_cost";
  EXPECT_EQ(info.nextStageCost, 15000) << "\"5000\" times 3";
  EXPECT_EQ(info.exchangeMoney, 3000) << "\"1,000\" times 3";
  EXPECT_EQ(info.guardTime, 30);
  EXPECT_EQ(info.gemFindCountMin, 1);
  EXPECT_EQ(info.gemFindCountMax, 3);
  EXPECT_EQ(info.avoidButtonCount, 1);
  EXPECT_TRUE(info.isAttackGame());
}

TEST(StageInfo, StageSixHasNoAttacks) {
  const StageInfo info = StageInfo::Load(DataFixture("basic"), 6, CostInfo(250000, 2));
  EXPECT_EQ(info.avoidButtonCount, 0);
  EXPECT_FALSE(info.isAttackGame());
  EXPECT_EQ(info.nextStageCost, 0);
  EXPECT_EQ(info.exchangeMoney, 50000);
}

TEST(StageInfo, FailuresNameTheStageTable) {
  EXPECT_EQ(ErrorMessage<TableError>([] { StageInfo::Load(DataFixture("basic"), 2, CostInfo(1, 1)); }),
            "file not found! Json/st2_mission_cost");
  const std::string empty = ErrorMessage<TableError>([] { StageInfo::Load(DataFixture("broken"), 2, CostInfo(1, 1)); });
  EXPECT_NE(empty.find("Json/st2_mission_cost"), std::string::npos) << empty;
  const std::string overflow =
      ErrorMessage<TableError>([] { StageInfo::Load(DataFixture("basic"), 1, CostInfo(1, 3'000'000)); });
  EXPECT_NE(overflow.find("Json/st1_mission_cost row 1 Exchange_money"), std::string::npos) << overflow;
  // Both neighbours of the valid range 1 to 6 are rejected.
  for (const int stage : {0, 7}) {
    EXPECT_THROW(StageInfo::Load(DataFixture("basic"), stage, CostInfo(1, 1)), TableError) << stage;
  }
  EXPECT_EQ(StMissionCostTable::PathOf(6), "Json/st6_mission_cost");
}

}  // namespace
}  // namespace stall

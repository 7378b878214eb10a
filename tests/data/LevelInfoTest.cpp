/*
 * Loads the player, gem-luck and mukbang level tables from fixture folders and checks the records
 * built from them. Each loader drops rows without a usable value, links every remaining level to
 * the next and publishes the highest level in a static MAX_LEVEL. Player and gem costs are scaled
 * by the playthrough's multiplier, mukbang gem prices are not. Because MAX_LEVEL is shared by all
 * loads of a type, it has to be checked before the next load of that type.
 */
#include <gtest/gtest.h>

#include "data/DataFixtures.h"
#include "data/GemLevelInfo.h"
#include "data/MukbangLevelInfo.h"
#include "data/PlayerLevelInfo.h"
#include "data/PlayerLevelTable.h"
#include "data/TableError.h"

namespace stall {
namespace {

using testing::CostInfo;
using testing::DataFixture;
using testing::ErrorMessage;

// Checks that each record's level equals its index and that nextInfo is the very element that
// follows, not an equal copy. An empty list passes, so callers assert the size first.
template <class List>
void ExpectChained(const List& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]->level, static_cast<int>(i));
    if (i + 1 < list.size()) {
      EXPECT_EQ(list[i]->nextInfo, list[i + 1]) << "level " << i;
    } else {
      EXPECT_EQ(list[i]->nextInfo, nullptr) << "the top level has no next";
    }
  }
}

TEST(PlayerLevelInfo, MultipliesCostsAndKeepsRowsWithAPercent) {
  const auto stage1 = PlayerLevelInfo::Load(DataFixture("basic"), 1, CostInfo(10, 3));
  ASSERT_EQ(stage1.size(), 4u);
  ExpectChained(stage1);
  // The load for stage 3 below replaces this value with 1, as the static follows the latest load.
  EXPECT_EQ(PlayerLevelInfo::MAX_LEVEL, 3);
  EXPECT_EQ(stage1[1]->buff, 110);
  EXPECT_EQ(stage1[1]->cost, 600) << "\"200\" times 3";
  EXPECT_EQ(stage1[3]->cost, 3000);

  const auto stage3 = PlayerLevelInfo::Load(DataFixture("basic"), 3, CostInfo(10, 2));
  // Levels 0 and 1 remain out of the four rows, so the top level differs between stages of the
  // same table.
  ASSERT_EQ(stage3.size(), 2u) << "rows whose stage-3 percent is None or null are dropped";
  ExpectChained(stage3);
  EXPECT_EQ(PlayerLevelInfo::MAX_LEVEL, 1);
  EXPECT_EQ(stage3[1]->cost, 2000) << "\"1,000\" times 2";
}

TEST(PlayerLevelInfo, StageCellsOutsideOneToSixReadAsZero) {
  const PlayerLevelTable table = PlayerLevelTable::Load(DataFixture("basic"));
  EXPECT_EQ(PlayerLevelInfo::GetStagePercent(table.data[1], 1, 1), 110);
  EXPECT_EQ(PlayerLevelInfo::GetStageCost(table.data[1], 3, 1), 1000);
  // Takes one value below the range, one above it and a negative one. The accessors answer 0 for
  // them, whereas Load throws for stage 7 and names the stage.
  for (const int stage : {0, 7, -1}) {
    EXPECT_EQ(PlayerLevelInfo::GetStagePercent(table.data[1], stage, 1), 0);
    EXPECT_EQ(PlayerLevelInfo::GetStageCost(table.data[1], stage, 1), 0);
  }
  EXPECT_NE(ErrorMessage<TableError>([] { PlayerLevelInfo::Load(DataFixture("basic"), 7, CostInfo(1, 1)); })
                .find("stage 7"),
            std::string::npos);
  EXPECT_THROW(PlayerLevelInfo::Load(DataFixture("basic"), 2, CostInfo(1, 1)), TableError) << "no stage-2 levels";
}

TEST(GemLevelInfo, KeepsRowsWithAPositiveChance) {
  // Only the multiplier may affect the price: 500 times 4 gives 2000, and the click cost of 10
  // passed beside it leaves no trace.
  const auto gems = GemLevelInfo::Load(DataFixture("basic"), CostInfo(10, 4));
  ASSERT_EQ(gems.size(), 3u) << "the \"0\" percent row is dropped";
  ExpectChained(gems);
  EXPECT_EQ(GemLevelInfo::MAX_LEVEL, 2);
  EXPECT_FLOAT_EQ(gems[0]->percent, 1.5f);
  EXPECT_FLOAT_EQ(gems[1]->percent, 2.25f);
  EXPECT_EQ(gems[1]->cost, 2000) << "\"500\" times 4";
  EXPECT_EQ(gems[2]->cost, 3600);
}

TEST(MukbangLevelInfo, KeepsRowsWithTapsAndTakesTheFirstAsMaxClickCount) {
  const auto levels = MukbangLevelInfo::Load(DataFixture("basic"));
  ASSERT_EQ(levels.size(), 3u);
  ExpectChained(levels);
  EXPECT_EQ(MukbangLevelInfo::MAX_LEVEL, 2);
  // Comes from the level 0 row; level 1 already needs only 90 taps.
  EXPECT_EQ(MukbangLevelInfo::MAX_CLICK_COUNT, 100);
  EXPECT_EQ(levels[1]->reqClickCount, 90);
  EXPECT_EQ(levels[2]->gemCost, 4) << "gem prices are not scaled";
}

TEST(LevelInfos, LevelsMustCountFromZeroWithoutGaps) {
  const Resources broken = DataFixture("broken");
  // ErrorMessage returns an empty string when nothing is thrown, so the searches below fail in
  // that case too instead of passing silently.
  const std::string main = ErrorMessage<TableError>([&] { PlayerLevelInfo::Load(broken, 1, CostInfo(1, 1)); });
  EXPECT_NE(main.find("Json/Player_level_cost row 3"), std::string::npos) << main;
  const std::string gem = ErrorMessage<TableError>([&] { GemLevelInfo::Load(broken, CostInfo(1, 1)); });
  EXPECT_NE(gem.find("row 3"), std::string::npos) << gem;
  const std::string mukbang = ErrorMessage<TableError>([&] { MukbangLevelInfo::Load(broken); });
  EXPECT_NE(mukbang.find("no mukbang level"), std::string::npos) << mukbang;
}

}  // namespace
}  // namespace stall

/*
 * Loads the table of tap money and cost multipliers per playthrough and checks how a row is chosen
 * from it. Load turns each row with a positive game number into a map keyed by stage, with the
 * mukbang under a key of its own. Select then picks by playthrough and stage, staying on the last
 * row once the playthroughs outrun the table. A table that does not count up from playthrough 1 is
 * refused at load.
 */
#include <gtest/gtest.h>

#include "data/DataFixtures.h"
#include "data/NextGameCostInfo.h"
#include "data/TableError.h"
#include "engine/Log.h"

namespace stall {
namespace {

using testing::DataFixture;
using testing::ErrorMessage;

TEST(NextGameCostInfo, KeepsRowsWithAPositiveGameInOrder) {
  const auto entries = NextGameCostInfo::Load(DataFixture("basic"));
  ASSERT_EQ(entries.size(), 3u) << "the leading \"None\" row and the trailing empty row are skipped";
  EXPECT_EQ(NextGameCostInfo::MAX_GAME_NTH, 3);
  // Playthrough n sits at index n - 1, and every stage key must be present with the same game
  // number. Select depends on both.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ASSERT_EQ(entries[i].size(), NextGameCostInfo::STAGE_KES.size());
    for (const auto key : NextGameCostInfo::STAGE_KES) EXPECT_EQ(entries[i].at(key).game, static_cast<int>(i + 1));
  }
  EXPECT_EQ(entries[0].at(1).clickCost, 10);
  EXPECT_EQ(entries[0].at(3).clickCost, 600);
  EXPECT_EQ(entries[0].at(3).costMulipleValue, 3);
  EXPECT_EQ(entries[0].at(6).clickCost, 250000);
  EXPECT_EQ(entries[1].at(1).clickCost, 20);
}

TEST(NextGameCostInfo, MultipliersDropALowercaseX) {
  LogCapture log;
  const auto entries = NextGameCostInfo::Load(DataFixture("basic"));
  // The prefix is optional: "x10" and "10" both give 10.
  EXPECT_EQ(entries[0].at(1).costMulipleValue, 10) << "\"x10\"";
  EXPECT_EQ(entries[1].at(1).costMulipleValue, 10) << "\"10\"";
  EXPECT_EQ(entries[2].at(1).costMulipleValue, 10) << "\"x10\"";
  const auto& mukbang = entries[1].at(NextGameCostInfo::STAGE_MUKBANG);
  // The mukbang entry carries only a multiplier, so its click cost stays 0.
  EXPECT_EQ(mukbang.clickCost, 0);
  EXPECT_EQ(mukbang.costMulipleValue, 3);
  EXPECT_EQ(entries[0].at(NextGameCostInfo::STAGE_MUKBANG).costMulipleValue, 2);
}

TEST(NextGameCostInfo, SelectUsesTheLastRowPastTheEnd) {
  LogCapture log;
  const auto entries = NextGameCostInfo::Load(DataFixture("basic"));
  EXPECT_EQ(NextGameCostInfo::Select(entries, 1, 1).clickCost, 10);
  EXPECT_EQ(NextGameCostInfo::Select(entries, 2, 1).clickCost, 20);
  EXPECT_EQ(NextGameCostInfo::Select(entries, 3, 1).clickCost, 40);
  // Playthrough 7 lies past the three rows, so it gets row 3 and its 40, the same as playthrough
  // 3.
  EXPECT_EQ(NextGameCostInfo::Select(entries, 7, 1).clickCost, 40);
  EXPECT_EQ(NextGameCostInfo::Select(entries, 7, NextGameCostInfo::STAGE_MUKBANG).costMulipleValue, 4);
  // Only the upper end is clamped. Playthrough 0, a stage without a key and an empty table all
  // throw.
  EXPECT_THROW(NextGameCostInfo::Select(entries, 0, 1), TableError);
  EXPECT_THROW(NextGameCostInfo::Select(entries, 1, 7), TableError);
  EXPECT_THROW(NextGameCostInfo::Select({}, 1, 1), TableError);
}

TEST(NextGameCostInfo, RejectsTablesThatCannotServePlaythroughOne) {
  const std::string none = ErrorMessage<TableError>([] { NextGameCostInfo::Load(DataFixture("broken")); });
  EXPECT_NE(none.find("Json/Next_game_cost"), std::string::npos) << none;
  // A gap in the game numbers is refused with the row named, since the lookup by position would
  // otherwise give a playthrough the costs of another.
  const std::string gap = ErrorMessage<TableError>([] { NextGameCostInfo::Load(DataFixture("broken2")); });
  EXPECT_NE(gap.find("Json/Next_game_cost row 2"), std::string::npos) << gap;
}

}  // namespace
}  // namespace stall

// Bad values in a readable save: a level beyond its table, a level below 0, a key of the wrong
// type. The game scene starts whole (no banner), each value becomes the nearest safe one, the
// save says so afterwards, and a copy of the save as it was is kept beside it first.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/store/SqliteStore.h"
#include "reliability/HeadlessGame.h"
#include "reliability/SimProgram.h"

namespace stall {
namespace {

namespace fs = std::filesystem;

struct BadValue {
  const char* name;
  std::vector<std::string> setup;  // store set lines
  // What the game and then its save must hold; kTop: the table's top level.
  std::int32_t playerLevel, gemLevel, mukbangLevel;
  std::int64_t money;
  const char* warning;
  // The bad entry as the kept copy must still hold it.
  const char* key;
};

constexpr std::int32_t kTop = -1;

template <class List>
std::int32_t Expected(std::int32_t level, const List& table) {
  return level == kTop ? table.back()->level : level;
}

const std::vector<BadValue>& Cases() {
  static const std::vector<BadValue> cases = {
      {"main level beyond the table", {"store set stage_main_level_1 int 5000"}, kTop, 0, 0, 10000,
       "main level 5000 has no record", "stage_main_level_1"},
      {"gem level below 0", {"store set gem_level int -3"}, 0, 0, 0, 10000, "gem level -3 has no record",
       "gem_level"},
      {"mukbang level beyond the table", {"store set mukbang_level int 999"}, 0, 0, kTop, 10000,
       "mukbang level 999 has no record", "mukbang_level"},
      {"money of the wrong type", {"store set db_money_count bool true"}, 0, 0, 0, 0,
       "holds bool, read as int64; it counts as its default 0", "db_money_count"},
  };
  return cases;
}

std::vector<fs::path> KeptCopies(const fs::path& folder) {
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".kept-") != std::string::npos) kept.push_back(entry.path());
  }
  return kept;
}

TEST(BadSaveValuesTest, TheSceneStartsWholeOnTheNearestSafeValuesWithACopyKept) {
  for (const BadValue& c : Cases()) {
    SCOPED_TRACE(c.name);
    testing::TestFolder folder;
    const fs::path file = folder / "save.db";
    auto store = SqliteStore::Open(file);
    {
      testing::HeadlessGame game(*store);
      for (const std::string& line : {std::string("store set game_nth int 1"),
                                      std::string("store set game_nth_init_ok_1 bool true"),
                                      std::string("store set db_money_count long 10000"),
                                      std::string("store set is_char_script_done_st01_start bool true"),
                                      std::string("store set is_short_cut_done_start bool true")}) {
        ASSERT_EQ(game.Run(line), 0) << game.Output();
      }
      for (const std::string& line : c.setup) ASSERT_EQ(game.Run(line), 0) << game.Output();
      ASSERT_EQ(game.Run("scene GameScene"), 0) << game.Output();
      ASSERT_EQ(game.Run("frames 2"), 0) << game.Output();
      EXPECT_EQ(game.engine().LastError(), "") << "no half-built scene";
      const GameController* gc = GameController::GetInstance();
      ASSERT_NE(gc, nullptr);
      EXPECT_TRUE(gc->isClickerMode);
      EXPECT_EQ(gc->playerLevel, Expected(c.playerLevel, gc->playerLevelInfos));
      EXPECT_EQ(gc->gemLevel, c.gemLevel);
      EXPECT_EQ(gc->mukbangLevel, Expected(c.mukbangLevel, gc->mukbangLevelInfos));
      EXPECT_EQ(store->Has("stage_main_level_1") ? store->GetInt("stage_main_level_1") : 0, gc->playerLevel);
      EXPECT_EQ(store->Has("gem_level") ? store->GetInt("gem_level") : 0, gc->gemLevel);
      EXPECT_EQ(store->Has("mukbang_level") ? store->GetInt("mukbang_level") : 0, gc->mukbangLevel);
      EXPECT_EQ(gc->moneyCount, c.money);
      ASSERT_EQ(game.Run("state"), 0);
      EXPECT_NE(game.Output().find(c.warning), std::string::npos) << "the warning names the value";
    }
    const std::vector<fs::path> kept = KeptCopies(folder.path());
    ASSERT_EQ(kept.size(), 1u) << "one copy, kept before anything was replaced";
    auto copy = SqliteStore::Open(kept[0]);
    EXPECT_TRUE(copy->Has(c.key));
    if (std::string(c.key) != "db_money_count") {
      EXPECT_NE(copy->GetInt(c.key), store->GetInt(c.key)) << "the copy holds the value as it was";
    }
  }
}

}  // namespace
}  // namespace stall

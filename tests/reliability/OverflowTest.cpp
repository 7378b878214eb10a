// Counters at the edges of their types through the real operations of a running game scene:
// money, gems and subscribers stop at the int64 limits, boosters and tickets at the int32 ones,
// a warning names what stopped, and the save holds exactly what the game holds. Under the
// sanitizer build an overflow here would end the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/store/SqliteStore.h"
#include "reliability/HeadlessGame.h"
#include "reliability/SimProgram.h"
#include "save/GameDB.h"

namespace stall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Drives counters past their limits with a table of cases, each run in its own game over its own
// save file. Cases describes the starting save, changed table cells, script lines, expected values
// and warning. For each one the test writes a copy of the tables with TablesWith, maps it and
// stores the starting values before GameScene loads, then plays the script. The controller is then
// checked twice: against the case's numbers through Check, and against GameDB through
// ExpectGameEqualsSave.
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// A table change: file in Json/, row, column, new cell.
struct Cell {
  const char* file;
  // Zero-based index into the table's "data" array.
  int row;
  const char* column;
  // The cases give numbers as text, such as "-5", and the cell is written as a JSON string.
  json value;
};

// A case names just the counters it is about and the rest keep -1. Designated initializers must
// follow the order of these fields, so a new field has to be placed with the existing cases in
// mind.
struct Expect {
  std::int64_t money = -1;  // -1: not checked
  std::int64_t gems = -1;
  std::int32_t boosters = -1;
  std::int32_t tickets = -1;
  std::int32_t stage = -1;
  std::int32_t playerLevel = -1;
  std::int32_t gemLevel = -1;
  std::int32_t mukbangLevel = -1;
};

// The store lines run before the scene loads and the play lines after it, so the first are the
// values the game starts from and the second are what pushes them over the limit.
struct Case {
  const char* name;
  std::vector<Cell> cells;
  std::vector<std::string> store;  // "store set" lines before the game scene
  std::vector<std::string> play;
  Expect expect;
  const char* warning;  // a developer-log line must contain it
};

std::vector<std::string> Store(std::vector<std::string> lines) {
  // Playthrough 1 on the given stage with its opening seen.
  std::vector<std::string> all = {"store set game_nth int 1", "store set game_nth_init_ok_1 bool true",
                                  "store set is_short_cut_done_start bool true"};
  // Covers stages 1 to 6 because cases start on stage 1 or 6 and one moves from 1 to 2; an opening
  // not marked as seen could get in the way of the play lines.
  for (int stage = 1; stage <= 6; ++stage) {
    all.push_back("store set is_char_script_done_st0" + std::to_string(stage) + "_start bool true");
  }
  // The case's lines go last, so they override a default above that has the same key.
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

// The limits as decimal text, for use in script lines and table cells.
const std::string kMax64Text = std::to_string(kMax64);
const std::string kMax32Text = std::to_string(kMax32);

// Starting values sit at or just below a limit, so that a small gain crosses it. "taps" leaves
// room for 15, so its three taps must earn more than that together to saturate. "exchange" starts
// one below the money limit with 3 gems: one gem is spent, leaving 2, and the money gained stops
// at the limit. "ticket buy" starts with full tickets and still pays 5 of its 100 gems, ending at
// 95.
std::vector<Case> Cases() {
  // The lowest-price cases use -9223372036854775808, whose negation does not fit in an int64.
  // Paying it from a balance of 0 would give 9223372036854775808, one more than the maximum, so
  // the expected balance is the maximum.
  return {
      {"taps", {}, Store({"store set db_money_count long " + std::to_string(kMax64 - 15)}), {"tap 3"},
       {.money = kMax64}, "money saturated"},
      {"booster taps", {}, Store({"store set db_money_count long " + std::to_string(kMax64 - 1000),
                                  "store set booster_count int 1"}),
       {"wait 2", "call gameController.HandleBoosterClick", "wait 11"}, {.money = kMax64, .boosters = 0},
       "money saturated"},
      {"booster taps earning the most a table allows", {{"Next_game_cost.json", 0, "St_01_click_cost", kMax64Text}},
       Store({"store set db_money_count long " + std::to_string(kMax64 - 100000000000), "store set booster_count int 1"}),
       {"tap 2", "wait 2", "call gameController.HandleBoosterClick", "wait 11"}, {.money = kMax64}, "money saturated"},
      {"advert", {}, Store({"store set db_gem_count long " + std::to_string(kMax64 - 2),
                            "store set booster_count int " + kMax32Text,
                            "store set streaming_coupon_count int " + std::to_string(kMax32 - 1)}),
       {"ad finished", "call gameController.OnAdButtonClick", "call okMessageWindow.OnOkButtonClick", "frames 2"},
       {.gems = kMax64, .boosters = kMax32, .tickets = kMax32}, "boosters saturated"},
      {"exchange", {}, Store({"store set db_money_count long " + std::to_string(kMax64 - 1), "store set db_gem_count long 3"}),
       {"call gameController.OnShopExchangeClick"}, {.money = kMax64, .gems = 2}, "money saturated"},
      {"mission gems", {}, Store({"store set db_gem_count long " + std::to_string(kMax64 - 1)}),
       {"call gameController.HandleMissionCliear Speaker"}, {.gems = kMax64}, "gems saturated"},
      {"ticket buy", {}, Store({"store set db_gem_count long 100", "store set streaming_coupon_count int " + kMax32Text}),
       {"call gameController.OnShopTicketBuyClick 5"}, {.gems = 95, .tickets = kMax32}, "tickets saturated"},
      // A negative price in a table gives money back; at the limit it must stop there.
      {"main level with a negative price", {{"Player_level_cost.json", 1, "St_01_cost", "-5"}},
       Store({"store set db_money_count long " + kMax64Text}), {"call gameController.OnMainLevelupClick"},
       {.money = kMax64, .playerLevel = 1}, "money saturated"},
      {"main level at the lowest price", {{"Player_level_cost.json", 1, "St_01_cost", "-9223372036854775808"}},
       Store({"store set db_money_count long 0"}), {"call gameController.OnMainLevelupClick"},
       {.money = kMax64, .playerLevel = 1}, "money saturated"},
      {"gem level with a negative price", {{"Player_level_cost.json", 1, "Gem_find_cost", "-5"}},
       Store({"store set db_money_count long " + kMax64Text}), {"call gameController.OnGemLevelupClick"},
       {.money = kMax64, .gemLevel = 1}, "money saturated"},
      {"mukbang level with a negative price", {{"Player_level_cost.json", 1, "Mukbang_levelup_gem", "-5"}},
       Store({"store set db_curr_stage_id int 6", "store set db_gem_count long " + kMax64Text}),
       {"call gameController.OnMukbangLevelUpButtonClick"}, {.gems = kMax64, .mukbangLevel = 1}, "gems saturated"},
      {"guest invitation at the lowest price", {{"Guest_cost.json", 0, "Guest_cost", "-9223372036854775808"}},
       Store({"store set db_curr_stage_id int 6", "store set db_money_count long 0",
              "store set streaming_coupon_count int 100"}),
       {"call gameController.OnInviteButtonClick 1"}, {.money = kMax64}, "money saturated"},
      {"next stage with a negative price", {{"st1_mission_cost.json", 0, "next_stage_cost", "-5"}},
       Store({"store set db_money_count long " + kMax64Text}),
       {"call gameController.OnNextStageFinalDialogResult true"}, {.money = kMax64, .stage = 2}, "money saturated"},
  };
}

// The tables with the case's cells changed, in a folder for --data.
fs::path TablesWith(const fs::path& dir, const std::vector<Cell>& cells) {
  const fs::path data = dir / "data";
  // The cases share one parent folder, so the previous case's copy is cleared first. Otherwise its
  // changed cells could carry over, and copy_file would fail on a file that already exists.
  fs::remove_all(data);
  fs::create_directories(data / "Json");
  // Changes are made to copies, which leaves the asset folder as it is for other tests.
  for (const auto& entry : fs::directory_iterator(fs::path(STALL_ASSET_DIR) / "Json")) {
    fs::copy_file(entry.path(), data / "Json" / entry.path().filename());
  }
  for (const Cell& cell : cells) {
    const fs::path file = data / "Json" / cell.file;
    json table = json::parse(testing::ReadBytes(file));
    // The column must be spelled exactly as in the table, because this operator adds a missing key
    // to a JSON object instead of reporting it.
    table["data"][cell.row][cell.column] = cell.value;
    testing::WriteBytes(file, table.dump(1));
  }
  // Returns the folder that holds Json/, not Json/ itself, since MapFolder appends the mapped
  // prefix to the folder it is given.
  return data;
}

// What the game holds equals what its save holds, for every counter and level of the stage.
void ExpectGameEqualsSave(const GameController& game) {
  // GameDB reads from the store that HeadlessGame bound to it, so this has to run while that game
  // is alive.
  const GameDB& db = GameDB::GetInstance();
  EXPECT_EQ(game.moneyCount, db.LoadMoneyCount());
  EXPECT_EQ(game.gemCount, db.LoadGemCount());
  EXPECT_EQ(game.boosterCount, db.LoadBoosterCount());
  EXPECT_EQ(game.ticketCount, db.LoadTicketCount());
  EXPECT_EQ(game.subscriberCount, db.LoadSubscriberCount());
  // The main level is saved per stage. After a stage move this compares the level of the new
  // stage, while the gem and mukbang levels are read without a stage.
  EXPECT_EQ(game.playerLevel, db.LoadPlayerLevel(game.stageId));
  EXPECT_EQ(game.gemLevel, db.LoadGemLevel());
  EXPECT_EQ(game.mukbangLevel, db.LoadMukbangLevel());
}

void Check(const char* what, std::int64_t expected, std::int64_t actual) {
  // Any negative value means unchecked, so an expected 0, as for the boosters used up in "booster
  // taps", is still compared.
  if (expected >= 0) {
    EXPECT_EQ(actual, expected) << what;
  }
}

TEST(OverflowTest, CountersStopAtTheirLimitsWithAWarningAndTheSaveAgrees) {
  testing::TestFolder dir;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The file is named after the case, so case names must be unique and valid in a file name; a
    // repeated name would open the earlier case's save.
    const fs::path save = dir / (std::string(c.name) + ".db");
    auto store = SqliteStore::Open(save);
    bool loaded = false;
    {
      // Lives in an inner block so that it ends, and GameDB is unbound, before the store closes
      // and the next case builds its own game.
      testing::HeadlessGame game(*store);
      // Mapped before the scene starts, so the game reads the changed tables and not the shipped
      // ones.
      game.resources().MapFolder("Json/", TablesWith(dir.path(), c.cells));
      for (const std::string& line : c.store) ASSERT_EQ(game.Run(line), 0) << line << game.Output();
      ASSERT_EQ(game.Run("scene GameScene"), 0) << game.Output();
      // Takes the log from here on (the runner's own capture then hears nothing).
      LogCapture log;
      for (const std::string& line : c.play) ASSERT_EQ(game.Run(line), 0) << line << game.Output();
      // A stage move loads the next stage; let it start.
      ASSERT_EQ(game.Run("frames 2"), 0) << game.Output();
      ASSERT_EQ(game.engine().LastError(), "");
      const GameController* controller = GameController::GetInstance();
      ASSERT_NE(controller, nullptr);
      loaded = true;
      Check("money", c.expect.money, controller->moneyCount);
      Check("gems", c.expect.gems, controller->gemCount);
      Check("boosters", c.expect.boosters, controller->boosterCount);
      Check("tickets", c.expect.tickets, controller->ticketCount);
      Check("stage", c.expect.stage, controller->stageId);
      Check("main level", c.expect.playerLevel, controller->playerLevel);
      Check("gem level", c.expect.gemLevel, controller->gemLevel);
      Check("mukbang level", c.expect.mukbangLevel, controller->mukbangLevel);
      ExpectGameEqualsSave(*controller);
      // The capture began after the scene loaded, so a warning from setup or loading cannot
      // satisfy this; it has to come from the play lines or the two frames after them.
      EXPECT_TRUE(log.Contains(c.warning)) << "no warning containing \"" << c.warning << "\"";
    }
    EXPECT_TRUE(loaded);
  }
}

}  // namespace
}  // namespace stall

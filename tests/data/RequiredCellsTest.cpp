// Prices and multipliers a table must hold, and conversion warnings that say where the cell is:
// small tables written to a temporary folder and read by the real loaders.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataFixtures.h"
#include "data/GemLevelInfo.h"
#include "data/GuestInfo.h"
#include "data/InAppInfo.h"
#include "data/MissionInfo.h"
#include "data/MukbangLevelInfo.h"
#include "data/NextGameCostInfo.h"
#include "data/PlayerLevelInfo.h"
#include "data/StageInfo.h"
#include "data/TableError.h"
#include "engine/Log.h"
#include "engine/store/MemoryStore.h"
#include "save/GameDB.h"
#include "support/TempDir.h"

namespace stall {
namespace {

using nlohmann::json;
using testing::CostInfo;
using testing::ErrorMessage;
using testing::TempDir;

// One valid table of each kind a price or multiplier comes from. Level 0 is never bought and a
// goal mission is never paid, so neither carries a price.
json ValidTables() {
  // A single row for playthrough 1, with tap money from 10 to 60 and a multiplier of "x1" for each
  // of the six stages. Multipliers are text and tap money is a number, as the loaders accept both
  // forms.
  json costs = json::object();
  costs["Game"] = 1;
  costs["Mukbang_cost"] = "x2";
  for (int stage = 1; stage <= 6; ++stage) {
    costs["St_0" + std::to_string(stage) + "_click_cost"] = 10 * stage;
    costs["St_0" + std::to_string(stage) + "_cost"] = "x1";
  }
  // The outer braces become a JSON object because each element is a pair starting with a string.
  // The rows are wrapped in json::array explicitly, so that a table of one row is still an array
  // and is not left to the same guess.
  return {
      {"Next_game_cost", json::array({costs})},
      {"Player_level_cost",
       json::array({{{"Level", 0}, {"St_01_percent", 100}, {"Mukbang_Levelup_count", 100}, {"Gem_find_percent", "1.5"}},
        {{"Level", 1}, {"St_01_percent", 110}, {"St_01_cost", "1,200"}, {"Mukbang_Levelup_count", 90},
         {"Mukbang_levelup_gem", 3}, {"Gem_find_percent", 2}, {"Gem_find_cost", 500}}})},
      {"st1_mission_cost",
       json::array({{{"Mission_type", "Shop"}, {"St_mission", "Speaker"}, {"St_mission_cost", 2500}, {"St_mission_gem", 0},
         {"guard_time(sec)", 30}, {"next_stage_cost", "5000"}, {"Gem_find_count_Min", 1},
         {"Gem_find_count_Max", 3}, {"Exchange_money", 1000}},
        {{"Mission_type", "Employ"}, {"St_mission", "st01_employ"}, {"St_mission_cost", "None"},
         {"St_mission_gem", 15}},
        {{"Mission_type", "Mission"}, {"St_mission", "employ_alba_01"}, {"St_mission_cost", 140000}},
        {{"Mission_type", "MaxLevel"}, {"St_mission", "st01_max_level"}, {"St_mission_cost", nullptr}}})},
      {"Guest_cost",
       json::array({{{"Guest_level", 1}, {"Guest_cost", 26000}, {"Guest_ticket", 1}, {"Guest_buff(%)", 110}},
        {{"Guest_level", 2}, {"Guest_cost", "36,000"}, {"Guest_ticket", 2}, {"Guest_buff(%)", 130}}})},
      {"In_app", json::array({{{"Action", "view_AD"}, {"Get_gem", 5}, {"Game_booster", 1}, {"Stream_ticket", 1}}})},
  };
}

// Writes the tables to a temporary folder with at most one cell altered and runs the loaders on
// them, so a failure or warning can be traced to that cell. GameDB is pointed at an in-memory
// store because the mission loader reads progress through it.
class RequiredCells : public ::testing::Test {
 protected:
  void SetUp() override { GameDB::GetInstance().UseStore(&store_); }
  void TearDown() override { GameDB::GetInstance().UseStore(nullptr); }

  // Writes every table, with the one cell changed (a null value removes the key), into Json/.
  Resources Write(const std::string& file, std::size_t row, const std::string& column, const json& value) {
    // Starts from a fresh set each time and writes all the files again, so a cell altered for one
    // case cannot leak into the next. An empty file name means no change at all.
    json tables = ValidTables();
    if (!file.empty()) {
      // A mistyped table name or a row past the end throws here, so a wrong case cannot pass
      // unnoticed by adding a new table.
      json& cells = tables.at(file).at(row);
      if (value.is_null()) cells.erase(column);
      else cells[column] = value;
    }
    std::filesystem::create_directories(dir_.Path() / "Json");
    for (const auto& [name, rows] : tables.items()) {
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before a loader opens it.
      std::ofstream(dir_.Path() / "Json" / (name + ".json")) << json{{"data", rows}}.dump(1);
    }
    return Resources(dir_.Path());
  }

  // Every loader that reads a price or multiplier, as the game state load runs them.
  static void LoadAll(const Resources& resources) {
    // The first loader to throw ends the sequence. As only one cell is altered, the error that
    // gets out belongs to that cell. Player_level_cost is read by three loaders, each for its own
    // columns.
    NextGameCostInfo::Load(resources);
    PlayerLevelInfo::Load(resources, 1, CostInfo(10, 1));
    GemLevelInfo::Load(resources, CostInfo(10, 1));
    MukbangLevelInfo::Load(resources);
    StageInfo::Load(resources, 1, CostInfo(10, 1));
    MissionInfo::Load(resources, GameDB::GetInstance(), 1, CostInfo(10, 1));
    GuestInfo::Load(resources, CostInfo(0, 1));
    InAppInfo::Load(resources);
  }

  MemoryStore store_;
  TempDir dir_{"stall-cells"};
};

// One altered cell: which table, row and column, and what to put there. The name only labels the
// case in failure output.
struct CellCase {
  const char* name;
  std::string file;
  std::size_t row;  // from 0
  std::string column;
  json value;  // null: the key is left out
};

// Builds the location text that errors and warnings must contain. Rows count from 0 in the cases
// but from 1 in messages, so row 1 of Guest_cost reads: Json/Guest_cost row 2 column "Guest_cost".
std::string Where(const CellCase& c) {
  return "Json/" + c.file + " row " + std::to_string(c.row + 1) + " column \"" + c.column + "\"";
}

// The baseline for the other tests: only because the unaltered tables load silently can an error
// or a single warning be put down to the altered cell.
TEST_F(RequiredCells, ValidTablesLoadWithoutAWord) {
  LogCapture log;
  const Resources resources = Write("", 0, "", nullptr);
  EXPECT_NO_THROW(LoadAll(resources));
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  EXPECT_EQ(PlayerLevelInfo::Load(resources, 1, CostInfo(10, 3))[1]->cost, 3600) << "\"1,200\" times 3";
}

TEST_F(RequiredCells, AMissingOrUnreadablePriceOrMultiplierFailsNamingTheCell) {
  // Mixes cells that are absent, blank, "None" or not numeric. "12a" must not be read as 12, and
  // "X10" fails because only a lowercase x is dropped. Which cells are required depends on the
  // row's kind: an employee needs a gem price although its money price is "None", and a buff
  // employee needs a money price.
  const std::vector<CellCase> cases = {
      {"blank guest price", "Guest_cost", 1, "Guest_cost", ""},
      {"guest ticket price absent", "Guest_cost", 0, "Guest_ticket", nullptr},
      {"level price \"x\"", "Player_level_cost", 1, "St_01_cost", "x"},
      {"gem-luck price \"None\"", "Player_level_cost", 1, "Gem_find_cost", "None"},
      {"mukbang gem price \"12a\"", "Player_level_cost", 1, "Mukbang_levelup_gem", "12a"},
      {"stage multiplier \"x\"", "Next_game_cost", 0, "St_03_cost", "x"},
      {"stage multiplier with a capital X", "Next_game_cost", 0, "St_01_cost", "X10"},
      {"broadcast multiplier absent", "Next_game_cost", 0, "Mukbang_cost", nullptr},
      {"shop price blank", "st1_mission_cost", 0, "St_mission_cost", " "},
      {"buff employee price \"None\"", "st1_mission_cost", 2, "St_mission_cost", "None"},
      {"employee gem price \"x\"", "st1_mission_cost", 1, "St_mission_gem", "x"},
      {"next stage price absent", "st1_mission_cost", 0, "next_stage_cost", nullptr},
      {"gem exchange money \"x\"", "st1_mission_cost", 0, "Exchange_money", "x"},
  };
  for (const CellCase& c : cases) {
    const Resources resources = Write(c.file, c.row, c.column, c.value);
    // Only a TableError is caught here; an exception of another type would escape and fail the
    // whole test.
    const std::string message = ErrorMessage<TableError>([&] { LoadAll(resources); });
    EXPECT_NE(message.find(Where(c)), std::string::npos) << c.name << ": " << message;
  }
}

// Unlike the cases above, these cells do not stop the load; each one leaves exactly one warning.
TEST_F(RequiredCells, AnUnreadableOrOutOfRangeCellWarnsNamingTheCell) {
  struct WarnCase {
    CellCase cell;
    const char* says;
  };
  // Each number passes the limit of its own type: 1e20 is far above the int32 maximum of
  // 2,147,483,647, 1e400 is beyond a double, and 1e39 fits a double but not a float, whose maximum
  // is about 3.4e38. The last case holds the letter O after the 8, not a zero.
  const std::vector<WarnCase> cases = {
      {{"attack interval beyond int32", "st1_mission_cost", 0, "guard_time(sec)", "1e20"}, "does not fit int32"},
      {{"shop price beyond float64", "st1_mission_cost", 0, "St_mission_cost", "1e400"}, "does not fit int64"},
      {{"gem-luck chance beyond float32", "Player_level_cost", 1, "Gem_find_percent", "1e39"}, "does not fit float32"},
      {{"guest bonus not a number", "Guest_cost", 1, "Guest_buff(%)", "12a"}, "is not a number"},
      {{"advert gems not a number", "In_app", 0, "Get_gem", "five"}, "is not a number"},
      {{"tap money not a number", "Next_game_cost", 0, "St_02_click_cost", "8O"}, "is not a number"},
  };
  for (const WarnCase& c : cases) {
    // A new capture for each case keeps the count at the lines of that case alone.
    LogCapture log;
    EXPECT_NO_THROW(LoadAll(Write(c.cell.file, c.cell.row, c.cell.column, c.cell.value))) << c.cell.name;
    // Fatal, because the next line indexes the first entry. It also proves that a table read by
    // several loaders warns once, not once per loader.
    ASSERT_EQ(log.Lines().size(), 1u) << c.cell.name;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning) << c.cell.name;
    // The cell's text is quoted between its location and the reason, so every value in this list
    // has to be a string; get would throw on a null.
    EXPECT_TRUE(log.Contains(Where(c.cell) + ": \"" + c.cell.value.get<std::string>() + "\" " + c.says))
        << c.cell.name << ": " << log.Lines()[0].text;
  }
}

// The counterpart to the failing cases: blank, absent and "None" are accepted without a warning
// where no price is required. The same columns can be required in another row: St_01_cost is
// optional at level 0 but not at level 1, and St_mission_gem is optional for a shop item but not
// for an employee.
TEST_F(RequiredCells, ABlankCellThatIsNoPriceStillMeansZero) {
  const std::vector<CellCase> cases = {
      {"first level's price", "Player_level_cost", 0, "St_01_cost", ""},
      {"shop item's gem price", "st1_mission_cost", 0, "St_mission_gem", nullptr},
      {"attack interval", "st1_mission_cost", 0, "guard_time(sec)", "None"},
      {"guest bonus", "Guest_cost", 0, "Guest_buff(%)", nullptr},
  };
  for (const CellCase& c : cases) {
    LogCapture log;
    // Writing and loading both happen inside the check, so an exception from either is reported
    // under the case's name.
    EXPECT_NO_THROW(LoadAll(Write(c.file, c.row, c.column, c.value))) << c.name;
    EXPECT_TRUE(log.Lines().empty()) << c.name;
  }
}

}  // namespace
}  // namespace stall

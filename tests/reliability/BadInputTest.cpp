// Bad input through the real programs: each broken table, layout or save gives a message that
// names the file and what is wrong, the run's error exit, and a save file left byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/SqliteStore.h"
#include "reliability/HeadlessGame.h"
#include "reliability/SimProgram.h"

namespace stall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ReadBytes;
using testing::WriteBytes;

// Throws on malformed text, so it is used on a table before that table is spoiled.
json ReadJson(const fs::path& file) { return json::parse(ReadBytes(file)); }
void WriteJson(const fs::path& file, const json& value) { WriteBytes(file, value.dump(1)); }

// A player part-way through stage 1, with the opening seen.
void WriteProgress(const fs::path& save) {
  // The store lives only inside this function; its release closes the database, so the caller can
  // read the finished file.
  auto store = SqliteStore::Open(save);
  store->SetInt("game_nth", 1);
  store->SetBool("game_nth_init_ok_1", true);
  store->SetLong("db_money_count", 123456);
  store->SetLong("db_gem_count", 42);
  store->SetInt("stage_main_level_1", 3);
  store->SetBool("is_char_script_done_st01_start", true);
  store->SetBool("is_short_cut_done_start", true);
}

// Gives each test a folder of its own with a prepared save, and keeps that save's bytes in saved_
// as the reference for later comparison.
class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteProgress(save_);
    saved_ = ReadBytes(save_);
    // SQLite may keep recent writes in a separate -wal file. If one remained, save.db alone would
    // not hold all the data and comparing its bytes would prove little.
    ASSERT_FALSE(fs::exists(save_.string() + "-wal")) << "the prepared save is closed and whole";
  }

  // The shipped tables in a folder of the test's own, for --data.
  fs::path CopyOfTables() {
    const fs::path data = dir_ / "data";
    // Some tests call this once per case. The earlier copy has to go first, both to drop its
    // spoiled table and because copy_file fails when the target exists.
    fs::remove_all(data);
    fs::create_directories(data / "Json");
    for (const auto& entry : fs::directory_iterator(fs::path(STALL_ASSET_DIR) / "Json")) {
      fs::copy_file(entry.path(), data / "Json" / entry.path().filename());
    }
    return data;
  }

  // The script goes through a file, as a user would pass it, so the simulator's messages can refer
  // to its line numbers. Each call overwrites the script of the call before.
  testing::SimRun RunSim(const std::string& script, const fs::path& data) {
    WriteBytes(dir_ / "script.sim", script);
    return testing::RunSim({"--data", data.string(), "--save", save_.string(), (dir_ / "script.sim").string()});
  }

  void ExpectSaveUnchanged() {
    // Bytes are compared before the store is opened, since opening could itself touch the file.
    // The money check then shows that the save is still readable.
    EXPECT_EQ(ReadBytes(save_), saved_) << "the save file changed";
    EXPECT_EQ(SqliteStore::Open(save_)->GetLong("db_money_count"), 123456);
  }

  testing::TestFolder dir_;
  // Built from dir_, which must therefore stay declared above it.
  fs::path save_ = dir_ / "save.db";
  std::string saved_;
};

// One way to spoil a table. The scene must be one whose start reads that table: Messages.json is
// tried with StartScene, the others with GameScene. The spoil function gets the Json folder of a
// private copy, and every string in mentions must appear in the error output.
struct TableCase {
  const char* name;
  const char* scene;
  std::function<void(const fs::path& json)> spoil;
  std::vector<std::string> mentions;
};

std::vector<TableCase> TableCases() {
  return {
      {"missing file", "GameScene", [](const fs::path& j) { fs::remove(j / "Guest_cost.json"); },
       {"file not found! Json/Guest_cost"}},
      {"invalid JSON", "StartScene", [](const fs::path& j) { WriteBytes(j / "Messages.json", "{ \"data\": [ {\"message_id\": "); },
       {"Json/Messages", "not valid JSON"}},
      {"no data array", "GameScene",
       [](const fs::path& j) { WriteBytes(j / "Player_level_cost.json", "{\"rows\": []}"); },
       {"Json/Player_level_cost", "\"data\" array"}},
      {"duplicate mission id", "GameScene",
       [](const fs::path& j) {
         // Row 2 takes the id of row 1 while both stay well formed, so only the clash can be
         // refused. This relies on the shipped table having at least three rows and on row 1 being
         // st01_sugar.
         json table = ReadJson(j / "st1_mission_cost.json");
         table["data"][2]["St_mission"] = table["data"][1]["St_mission"];
         WriteJson(j / "st1_mission_cost.json", table);
       },
       {"Json/st1_mission_cost", "duplicate mission id \"st01_sugar\""}},
      {"duplicate message id", "StartScene",
       [](const fs::path& j) {
         // Appends a full copy of the first row, whose id the expected message names as req_money.
         json table = ReadJson(j / "Messages.json");
         table["data"].push_back(table["data"][0]);
         WriteJson(j / "Messages.json", table);
       },
       {"Json/Messages", "duplicate message id \"req_money\""}},
      {"missing Time(sec)", "GameScene",
       [](const fs::path& j) {
         // Only the first row loses the field. The file is still valid JSON with a data array, so
         // the refusal has to come from reading the row.
         json table = ReadJson(j / "mukbang_guest_script.json");
         table["data"][0].erase("Time(sec)");
         WriteJson(j / "mukbang_guest_script.json", table);
       },
       {"Json/mukbang_guest_script", "\"Time(sec)\" is missing"}},
      {"no subscriber rows", "GameScene", [](const fs::path& j) { WriteBytes(j / "subscriber_buff.json", "{\"data\": []}"); },
       {"Json/subscriber_buff", "no rows"}},
      {"no guest rows", "GameScene", [](const fs::path& j) { WriteBytes(j / "Guest_cost.json", "{\"data\": []}"); },
       {"Json/Guest_cost", "no rows"}},
      {"no stage rows", "GameScene", [](const fs::path& j) { WriteBytes(j / "st1_mission_cost.json", "{\"data\": []}"); },
       {"Json/st1_mission_cost", "no rows"}},
  };
}

TEST_F(BadInputTest, EveryTableFailureStopsTheRunNamingTheFileAndKeepsTheSave) {
  for (const TableCase& c : TableCases()) {
    SCOPED_TRACE(c.name);
    const fs::path data = CopyOfTables();
    c.spoil(data / "Json");
    const testing::SimRun run = RunSim(std::string("scene ") + c.scene + "\nstate\n", data);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("line 1: scene " + std::string(c.scene) + " did not start"), std::string::npos) << run.err;
    for (const std::string& mention : c.mentions) EXPECT_NE(run.err.find(mention), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "no state line after a failed start";
    ExpectSaveUnchanged();
  }
}

TEST_F(BadInputTest, TheShippedTablesStartBothScenes) {
  // The same runs with nothing spoiled pass, so each failure above is its table's own.
  for (const char* scene : {"StartScene", "GameScene"}) {
    // Uses CopyOfTables as well, so the copying itself is ruled out as a cause of the failures.
    const testing::SimRun run = RunSim(std::string("scene ") + scene + "\n", CopyOfTables());
    EXPECT_EQ(run.code, 0) << run.err;
  }
}

TEST_F(BadInputTest, ADamagedSaveStopsTheSimulatorUntouched) {
  // SQLite's header is 100 bytes long and begins with a fixed 16-byte text. Keeping 50 bytes
  // leaves that text intact and blanks the rest of the header, so the file still looks like a
  // database at first sight.
  const std::string damaged = saved_.substr(0, 50) + std::string(100, '\0');
  WriteBytes(save_, damaged);
  const testing::SimRun run = RunSim("scene StartScene\n", CopyOfTables());
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find(save_.string()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("not a save store"), std::string::npos) << run.err;
  // Compared directly with the damaged bytes, because ExpectSaveUnchanged expects the good save
  // and would try to open it.
  EXPECT_EQ(ReadBytes(save_), damaged);
  // Nothing may be set aside either: no file in the folder may have "damaged" in its name.
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  }
}

// One text swap in the title's layout. The from text must match the shipped file exactly, spaces
// included, and only its first occurrence is replaced.
struct LayoutCase {
  const char* name;
  std::string from;
  std::string to;
  std::vector<std::string> mentions;
};

// The title's layout with one text replaced, started through the real scene start: the run's
// error exit, a message with every mention, and the save as it was.
void ExpectBrokenLayoutStops(const fs::path& dir, const fs::path& save, const LayoutCase& c) {
  SCOPED_TRACE(c.name);
  const std::string shipped = ReadBytes(fs::path(STALL_ASSET_DIR) / "layouts" / "StartScene.json");
  const std::size_t at = shipped.find(c.from);
  // Without this check a reworded layout would make the replacement below fail for an unrelated
  // reason. ASSERT leaves only this helper, so the caller goes on to its next case.
  ASSERT_NE(at, std::string::npos) << "the shipped layout changed; update this case";
  std::string spoiled = shipped;
  spoiled.replace(at, c.from.size(), c.to);
  const fs::path root = dir / "layout-root";
  WriteBytes(root / "layouts" / "StartScene.json", spoiled);
  // Declared before the game that uses it, so it is released after it. Both are gone when the
  // helper returns, which lets the caller compare the bytes of a closed save.
  auto store = SqliteStore::Open(save);
  testing::HeadlessGame game(*store);
  // Has to come before the scene command, or the shipped layout would be loaded in place of the
  // spoiled one.
  game.resources().MapFolder("layouts/", root);
  EXPECT_EQ(game.Run("scene StartScene"), 2);
  for (const std::string& mention : c.mentions) EXPECT_NE(game.Output().find(mention), std::string::npos) << game.Output();
  // The half-built title must not run either: a script line now finds no scene to act on.
  EXPECT_EQ(game.Run("press canvas/StartButton"), 2);
}

TEST_F(BadInputTest, ALayoutNamingAMissingNodeOrOperationStopsTheSceneStart) {
  const std::vector<LayoutCase> cases = {
      {"missing node", "\"startButton\": \"canvas/StartButton\"", "\"startButton\": \"canvas/NoSuchButton\"",
       {"layout StartScene", "startButton", "canvas/NoSuchButton", "assets/layouts/StartScene.json"}},
      {"missing operation", "\"onClick\": \"startSceneController.OnStartButtonClick\"",
       "\"onClick\": \"startSceneController.OnNoSuchClick\"",
       {"layout StartScene", "startSceneController.OnNoSuchClick", "which no object provides"}},
  };
  // The save is checked after each case, so a change is reported close to the case that caused it.
  for (const LayoutCase& c : cases) {
    ExpectBrokenLayoutStops(dir_.path(), save_, c);
    ExpectSaveUnchanged();
  }
}

// The clip's refusal comes while the nodes wake in the scene: it is reported, the start is undone,
// and the title stays whole (silent), so a press afterwards acts on live nodes, never freed ones.
TEST_F(BadInputTest, AResourcePathClimbingOutOfTheAssetsStopsTheSceneStart) {
  const std::string shipped = ReadBytes(fs::path(STALL_ASSET_DIR) / "layouts" / "StartScene.json");
  const std::string from = "\"clip\": \"title_bgm\"";
  const std::size_t at = shipped.find(from);
  ASSERT_NE(at, std::string::npos) << "the shipped layout changed; update this case";
  std::string spoiled = shipped;
  // The new value is still a well-formed string, so the layout parses and the start can fail only
  // later, over the path itself.
  spoiled.replace(at, from.size(), "\"clip\": \"../../../etc/passwd\"");
  const fs::path root = dir_.path() / "layout-root";
  WriteBytes(root / "layouts" / "StartScene.json", spoiled);
  {
    // This store and its game end with the block, so the save is closed before its bytes are
    // compared.
    auto store = SqliteStore::Open(save_);
    testing::HeadlessGame game(*store);
    game.resources().MapFolder("layouts/", root);
    EXPECT_EQ(game.Run("scene StartScene"), 2);
    for (const char* mention : {"../../../etc/passwd", "climbs out of assets/"}) {
      EXPECT_NE(game.Output().find(mention), std::string::npos) << game.Output();
    }
  }
  ExpectSaveUnchanged();
  auto store = SqliteStore::Open(save_);
  testing::HeadlessGame game(*store);
  game.resources().MapFolder("layouts/", root);
  // A new game on the same save fails in the same way; its result was checked above and is ignored
  // here. The press must then return 0, whereas after a missing node or operation it returns 2
  // because no scene is left.
  game.Run("scene StartScene");
  EXPECT_EQ(game.Run("press canvas/StartButton"), 0) << game.Output();
}

}  // namespace
}  // namespace stall

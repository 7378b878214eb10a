// The save's windows in the whole game over a real SQLite save: the option window's export and
// import through the save's folder, the backup list, and the title's offer after a damaged save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/SaveRecovery.h"
#include "engine/store/SaveText.h"
#include "engine/store/SqliteStore.h"
#include "reliability/HeadlessGame.h"
#include "save/SaveBackupKeeper.h"
#include "support/TempDir.h"

namespace stall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A prepared first playthrough, so the title keeps what the test wrote.
const std::vector<std::string> kPrepared = {"store set game_nth int 1", "store set game_nth_init_ok_1 bool true"};
// The order matters: the flags go into the save before the title scene starts, and frames run
// after each press so that the next button is there to be pressed.
const std::vector<std::string> kIntoOptions = {
    "store set is_char_script_done_st01_start bool true",
    "store set is_short_cut_done_start bool true",
    "scene StartScene",
    "frames 2",
    "press canvas/StartButton",
    "frames 10",
    "press canvas/HUD/OptionButton",
    "frames 3",
};
const std::string kBox = "canvas/Windows/OptionWindow/Window/Box/";

// A failed ASSERT leaves this function only, so the remaining lines are skipped while the calling
// test goes on with the failure recorded.
void RunAll(testing::HeadlessGame& game, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) ASSERT_EQ(game.Run(line), 0) << line << "\n" << game.Output();
}

// Runs the state command and parses the last JSON object in the output, which may hold text of
// earlier commands. It looks back for the last closing brace at a line's end, then for the nearest
// line before it that starts with an opening brace.
json State(testing::HeadlessGame& game) {
  EXPECT_EQ(game.Run("state"), 0);
  const std::string out = game.Output();
  const std::size_t end = out.rfind("}\n");
  const std::size_t start = out.rfind("\n{", end);
  // With no line break before the object, start is npos and start + 1 wraps to 0, so the length
  // becomes end + 1 and the text is taken from its beginning.
  return json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1)));
}

// Picks exported files by their name's beginning, which leaves out save.db. The directory gives
// them in no fixed order, so a caller may not take the first for the newest.
std::vector<fs::path> SaveFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("stallstream-save-")) files.push_back(entry.path());
  }
  return files;
}

// Binary mode keeps line ends as they are, so the text matches the file byte for byte; a file that
// can't be opened gives an empty string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Follows one save through export, a refused import, a declined one and an accepted one. The file
// holds 4321000 won and the live save 5 from then on, so the amount tells which of the two is in
// place.
TEST(SaveWindowsTest, TheOptionWindowExportsRefusesABadFileAndImportsAfterAsking) {
  testing::TempDir dir("stall-save-windows");
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(dir.Path() / "save.db");
  testing::HeadlessGame game(*store);
  RunAll(game, kPrepared);
  RunAll(game, {"store set db_money_count long 4321000"});
  RunAll(game, kIntoOptions);

  RunAll(game, {"press " + kBox + "ExportButton", "frames 2"});
  const auto exported = SaveFiles(dir.Path());
  ASSERT_EQ(exported.size(), 1u);
  const std::string file = ReadText(exported[0]);
  // Reading the file back must give exactly the store's committed entries, so nothing is lost or
  // added by the export.
  EXPECT_EQ(SaveText::Read(file).entries, store->CommittedEntries());
  json state = State(game);
  EXPECT_EQ(state["windows"]["noticeMessageWindow"]["open"], true);
  EXPECT_NE(state["windows"]["noticeMessageWindow"]["message"].get<std::string>().find(exported[0].string()),
            std::string::npos);
  RunAll(game, {"call noticeMessageWindow.CloseWindow", "store set db_money_count long 5"});

  // The newest file is damaged: refused, and neither the save nor its backups change.
  std::string damaged = file;
  // Seven digits replace seven digits, so the file keeps its length and layout and only its
  // content no longer fits the checksum.
  damaged.replace(damaged.find("4321000"), 7, "9999999");
  // The date in the name is later than any real export, which makes this the newest file. The
  // stream is a temporary, so it is closed at the end of the statement, before the import reads
  // the file.
  std::ofstream(dir.Path() / "stallstream-save-99991231-235959.txt", std::ios::binary) << damaged;
  // Taken with 5 won in the save; it is compared after the refused file and again after the answer
  // No.
  const StoreEntries before = store->CommittedEntries();
  const std::size_t backups = store->Backups()->List().size();
  RunAll(game, {"press " + kBox + "ImportButton", "frames 2"});
  state = State(game);
  EXPECT_EQ(state["windows"]["errorMessageWindow"]["open"], true);
  EXPECT_NE(state["windows"]["errorMessageWindow"]["message"].get<std::string>().find("checksum"), std::string::npos);
  EXPECT_TRUE(state["popups"].empty());
  EXPECT_EQ(store->CommittedEntries(), before);
  EXPECT_EQ(store->Backups()->List().size(), backups);

  // The good file again: shown, asked, and only Yes brings it in.
  fs::remove(dir.Path() / "stallstream-save-99991231-235959.txt");
  RunAll(game, {"call errorMessageWindow.CloseWindow", "press " + kBox + "ImportButton", "frames 2"});
  state = State(game);
  ASSERT_EQ(state["popups"].size(), 1u);
  // 4321000 appears grouped by thousands, so the popup shows the amount from the file and not the
  // 5 won of the live save.
  EXPECT_NE(state["popups"][0]["message"].get<std::string>().find("4,321,000원"), std::string::npos);
  RunAll(game, {"popup No", "frames 2"});
  EXPECT_EQ(store->CommittedEntries(), before);
  RunAll(game, {"press " + kBox + "ImportButton", "frames 2", "popup Yes", "frames 3"});
  EXPECT_EQ(State(game)["scene"], "StartScene");
  // The whole content must equal the file, so entries that only the old save had may not remain.
  EXPECT_EQ(store->CommittedEntries(), SaveText::Read(file).entries);
  const auto list = SaveBackupKeeper::List(*store);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front().info.why, "import");
  // The backup made for the import holds 5 won, the state just before it, so the import can be
  // undone.
  EXPECT_EQ(list.front().summary.money, 5);
}

// Two stage backups hold different amounts and stages, 15,200 won on stage 1 and 482,300 won on
// stage 2, so the text of a row shows which backup it stands for.
TEST(SaveWindowsTest, TheBackupListShowsEachBackupAndRestoresTheOneTapped) {
  testing::TempDir dir("stall-save-windows");
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(dir.Path() / "save.db");
  testing::HeadlessGame game(*store);
  RunAll(game, kPrepared);
  // The stage goes back to 1 after the second backup, while the live money stays at 482300;
  // restoring 15200 is therefore a visible change.
  RunAll(game, {"store set db_money_count long 15200", "store backup stage", "store set db_money_count long 482300",
                "store set db_curr_stage_id int 2", "store backup stage", "store set db_curr_stage_id int 1"});
  RunAll(game, kIntoOptions);
  RunAll(game, {"press " + kBox + "BackupsButton", "frames 3"});
  const std::string rows = "canvas/Windows/BackupWindow/Window/Box/";
  // Newest first: the title's own backup of this session, then the two stage backups.
  RunAll(game, {"inspect " + rows + "Row03/Label", "inspect " + rows + "Row04"});
  const std::string out = game.Output();
  EXPECT_NE(out.find("1회차 1스테이지 · 15,200원"), std::string::npos) << out.substr(out.size() - 400);
  // Three backups fill rows 1 to 3; row 4 exists in the layout but has to be inactive.
  EXPECT_NE(out.find("\"path\":\"" + rows + "Row04\",\"active\":false"), std::string::npos);

  // Row 3 is the oldest backup, the one with 15200 won, so restoring merely the newest would fail
  // here.
  RunAll(game, {"press " + rows + "Row03", "frames 2", "popup Yes", "frames 3"});
  EXPECT_EQ(State(game)["scene"], "StartScene");
  EXPECT_EQ(store->GetLong("db_money_count"), 15200);
  // The restore adds a backup of its own, which is now the newest in the list.
  EXPECT_EQ(store->Backups()->List().front().why, "restore");
}

TEST(SaveWindowsTest, AfterADamagedSaveTheTitleOffersTheNewestGoodBackup) {
  testing::TempDir dir("stall-save-windows");
  const fs::path file = dir.Path() / "save.db";
  StoreEntries kept;
  {
    // The inner block closes the store before its file is overwritten below.
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(file);
    store->SetInt("game_nth", 1);
    store->SetBool("game_nth_init_ok_1", true);
    store->SetInt("db_curr_stage_id", 4);
    store->SetLong("db_money_count", 987654321);
    // Copied just before the backup is taken, so it is what a full restore has to bring back.
    kept = store->CommittedEntries();
    store->Backups()->Take("stage");
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "this is no longer a save";
  SaveRecovery::Result opened = SaveRecovery::OpenOrRecover(file);
  // Stops the test unless recovery kept the damaged file, since the title's offer makes sense only
  // then.
  ASSERT_TRUE(opened.keptAs);
  opened.store->SetBool("is_save_recovered", true);
  testing::HeadlessGame game(*opened.store);
  RunAll(game, {"scene StartScene", "frames 3"});
  const json state = State(game);
  ASSERT_EQ(state["popups"].size(), 1u) << state.dump();
  EXPECT_NE(state["popups"][0]["message"].get<std::string>().find("4스테이지 · 987,654,321원"), std::string::npos);
  RunAll(game, {"popup Yes", "frames 3"});
  // The recovery flag set above is not among the kept entries, so equality also shows that the
  // restore replaced the content instead of merging into it.
  EXPECT_EQ(opened.store->CommittedEntries(), kept);
}

}  // namespace
}  // namespace stall

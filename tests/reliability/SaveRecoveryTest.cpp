// A damaged save is kept aside byte for byte with its companions and a fresh store starts; a
// readable save, or one that is only out of reach, is never moved. The simulator does it only
// when asked, and the title then tells the player once.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/store/SaveRecovery.h"
#include "engine/store/SqliteStore.h"
#include "reliability/SimProgram.h"

namespace stall {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

// 2026-01-02 03:04:05 UTC.
const std::chrono::system_clock::time_point kMoment =
    std::chrono::sys_days{std::chrono::year{2026} / 1 / 2} + std::chrono::hours{3} + std::chrono::minutes{4} +
    std::chrono::seconds{5};
// The name "save.db" gets when it is set aside at kMoment: the stem, then ".damaged-" and the UTC
// time, then the extension. 03:04:05 gives T030405Z. It can be a constant only because the tests
// pass kMoment in instead of letting the clock decide.
constexpr const char* kKeptName = "save.damaged-20260102T030405Z.db";

// A real store with many entries, so its table spans several pages.
void WriteRealStore(const fs::path& file, int entries) {
  auto store = SqliteStore::Open(file);
  // One transaction covers all the writes, and they last only through Commit. The store closes on
  // return, so a caller may read or cut the main file at once without needing a log beside it.
  StoreTransaction transaction(*store);
  for (int i = 0; i < entries; ++i) store->SetLong("entry_" + std::to_string(i), i);
  transaction.Commit();
}

// Goes straight to SQLite, past SqliteStore, to build a valid database that lacks the store's own
// table. A failed ASSERT leaves only this helper; the calling test goes on.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// Each maker expects an empty folder and leaves one file at the given path. The cases run from
// bytes that are no database at all to a file whose first page is sound and whose damage starts
// only behind it.
std::vector<DamageCase> DamageCases() {
  return {
      {"text", [](const fs::path& f) { WriteBytes(f, std::string(300, 'x') + "\nnot a save\n"); }},
      {"empty file", [](const fs::path& f) { WriteBytes(f, ""); }},
      {"cut inside the header",
       [](const fs::path& f) {
         // SQLite's header takes the first 100 bytes, so 60 bytes end inside it however few
         // entries there are.
         WriteRealStore(f, 3);
         WriteBytes(f, ReadBytes(f).substr(0, 60));
       }},
      {"another program's database",
       [](const fs::path& f) { RunSql(f, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine');"); }},
      {"cut after its first page",
       [](const fs::path& f) {
         // The file must be longer than 4096 bytes, since substr returns everything when there is
         // less, and the save would then stay whole.
         WriteRealStore(f, 2000);
         WriteBytes(f, ReadBytes(f).substr(0, 4096));
       }},
      {"scrambled table pages",
       [](const fs::path& f) {
         WriteRealStore(f, 2000);
         std::string bytes = ReadBytes(f);
         // Starting at 4096 leaves the first page intact, so the header still looks right. After
         // that bytes 4096, 4103, 4110 and so on are overwritten while the length stays the same,
         // so only reading the later pages can show the damage.
         for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(f, bytes);
       }},
  };
}

class SaveRecoveryTest : public ::testing::Test {
 protected:
  // Must stay above save_, whose initializer uses it.
  testing::TestFolder dir_;
  fs::path save_ = dir_ / "save.db";
};

TEST_F(SaveRecoveryTest, DamagedSaveIsKeptByteForByteAndAFreshStoreStarts) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture. A kept file left from the case before would take kKeptName, and
    // the next save would be set aside under another name.
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    c.make(save_);
    // Only the main file is to be judged: a leftover log could supply pages the damage took away.
    // Removing a file that is not there is no error.
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(save_.string() + suffix);
    // Read before recovery, because afterwards a new store sits at this path.
    const std::string damaged = ReadBytes(save_);

    LogCapture log;
    SaveRecovery::Result result = SaveRecovery::OpenOrRecover(save_, kMoment);
    EXPECT_TRUE(log.Contains(std::string("kept as ") + (dir_ / kKeptName).string()));

    ASSERT_TRUE(result.keptAs.has_value());
    EXPECT_EQ(*result.keptAs, dir_ / kKeptName);
    EXPECT_EQ(ReadBytes(*result.keptAs), damaged);
    EXPECT_NE(result.problem.find(save_.string()), std::string::npos) << result.problem;
    EXPECT_EQ(result.problem.find("stall-save-check"), std::string::npos) << "names the check's copy";
    ASSERT_TRUE(result.store);
    EXPECT_TRUE(result.store->ListKeys()->empty());
    result.store->SetLong("db_money_count", 5);
    // Closes the store first, so the 5 below comes from the file through a new connection and not
    // from the open one.
    result.store.reset();
    EXPECT_EQ(SqliteStore::Open(save_)->GetLong("db_money_count"), 5);
    EXPECT_EQ(ReadBytes(dir_ / kKeptName), damaged) << "the fresh store never touches the kept file";
  }
}

TEST_F(SaveRecoveryTest, CompanionFilesGoWithTheDamagedSave) {
  WriteBytes(save_, "garbage main file that is long enough to have a header of a hundred bytes ........ ..........");
  WriteBytes(fs::path(save_.string() + "-wal"), "old write-ahead log");
  WriteBytes(fs::path(save_.string() + "-shm"), "old shared memory");

  LogCapture log;
  const SaveRecovery::Result result = SaveRecovery::OpenOrRecover(save_, kMoment);

  ASSERT_TRUE(result.keptAs);
  // SQLite finds a log by adding "-wal" to the full database name. The suffix therefore follows
  // the kept file's ".db", and the set still belongs together under its new name.
  EXPECT_EQ(ReadBytes(result.keptAs->string() + "-wal"), "old write-ahead log");
  EXPECT_EQ(ReadBytes(result.keptAs->string() + "-shm"), "old shared memory");
  // Whatever the fresh store keeps beside itself is its own.
  EXPECT_NE(ReadBytes(save_.string() + "-wal"), "old write-ahead log");
  EXPECT_TRUE(result.store->ListKeys()->empty());
}

// A name counts as taken when a companion of it exists, not just the main file. Here the plain
// name is in use, "-2" has only a "-wal", so the save goes to "-3" and neither older file changes.
TEST_F(SaveRecoveryTest, ATakenNameIsNeverOverwritten) {
  WriteBytes(dir_ / kKeptName, "an older damaged save");
  WriteBytes(dir_ / "save.damaged-20260102T030405Z-2.db-wal", "the log of another one");
  WriteBytes(save_, std::string(200, '?'));

  LogCapture log;
  const SaveRecovery::Result result = SaveRecovery::OpenOrRecover(save_, kMoment);

  ASSERT_TRUE(result.keptAs);
  EXPECT_EQ(*result.keptAs, dir_ / "save.damaged-20260102T030405Z-3.db");
  EXPECT_EQ(ReadBytes(*result.keptAs), std::string(200, '?'));
  EXPECT_EQ(ReadBytes(dir_ / kKeptName), "an older damaged save");
  EXPECT_EQ(ReadBytes(dir_ / "save.damaged-20260102T030405Z-2.db-wal"), "the log of another one");
}

TEST_F(SaveRecoveryTest, ReadableSavesOpenAsTheyWere) {
  // Closed, and with its last writes still only in the write-ahead log (as a killed game leaves it).
  WriteRealStore(save_, 20);
  {
    // Kept open while copying: closing would move the log into the main file, and copy.db would no
    // longer show the state of a killed game.
    auto open = SqliteStore::Open(save_);
    open->SetInt("stage_main_level_1", 7);
    fs::copy_file(save_, dir_ / "copy.db");
    fs::copy_file(save_.string() + "-wal", dir_ / "copy.db-wal");
  }
  for (const fs::path& file : {save_, dir_ / "copy.db"}) {
    SCOPED_TRACE(file.filename().string());
    SaveRecovery::Result result = SaveRecovery::OpenOrRecover(file, kMoment);
    EXPECT_FALSE(result.keptAs);
    EXPECT_TRUE(result.problem.empty());
    // 20 entries from WriteRealStore plus the stage level. In copy.db the level is there only if
    // the log was read too.
    EXPECT_EQ(result.store->ListKeys()->size(), 21u);
    EXPECT_EQ(result.store->GetInt("stage_main_level_1"), 7);
  }
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  }
}

TEST_F(SaveRecoveryTest, ASaveOutOfReachIsReportedAndNeverMoved) {
  // A folder where the save should be, and a save in a folder that does not exist.
  fs::create_directories(save_);
  // A file inside would reveal the folder being moved or replaced.
  WriteBytes(save_ / "inside", "kept");
  EXPECT_THROW(SaveRecovery::OpenOrRecover(save_, kMoment), StoreError);
  EXPECT_EQ(ReadBytes(save_ / "inside"), "kept");
  EXPECT_THROW(SaveRecovery::OpenOrRecover(dir_ / "missing" / "save.db", kMoment), StoreError);
  EXPECT_FALSE(fs::exists(dir_ / kKeptName));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// Absent is not the same as empty: a file of zero bytes counts as damage in DamageCases, while no
// file at all is a normal first start.
TEST_F(SaveRecoveryTest, AnAbsentSaveStartsFreshWithNothingKept) {
  const SaveRecovery::Result result = SaveRecovery::OpenOrRecover(save_, kMoment);
  EXPECT_FALSE(result.keptAs);
  EXPECT_TRUE(result.store->ListKeys()->empty());
}

TEST(SaveRecoveryNameTest, NamesCarryTheUtcMomentBeforeTheExtension) {
  EXPECT_EQ(SaveRecovery::AsideName("/tmp/x/save.db", kMoment), fs::path("/tmp/x/save.damaged-20260102T030405Z.db"));
  // With no extension to stand before, the mark simply ends the name.
  EXPECT_EQ(SaveRecovery::AsideName("/tmp/x/stallstream-save", kMoment),
            fs::path("/tmp/x/stallstream-save.damaged-20260102T030405Z"));
}

// The simulator with --recover-save (without it a damaged save fails the run: BadInputTest):
// the title tells the player, and the notice goes once it is answered.
class SimSaveRecoveryTest : public ::testing::Test {
 protected:
  // The script's path goes last, after the options. Runs within a test share the folder, so a
  // second run meets the save the first one left.
  testing::SimRun Run(const std::string& script, std::vector<std::string> options) {
    WriteBytes(dir_ / "script.sim", script);
    options.push_back((dir_ / "script.sim").string());
    return testing::RunSim(options);
  }

  testing::TestFolder dir_;
  fs::path save_ = dir_ / "save.db";
  const std::string damaged_ = std::string(400, '#') + " a save from nowhere\n";
};

TEST_F(SimSaveRecoveryTest, WithTheFlagTheTitleTellsThePlayerOnce) {
  WriteBytes(save_, damaged_);
  // The first state must show the notice, its flag and a prepared new game. Answering Yes and
  // running one frame must then remove both the popup and the stored flag.
  const testing::SimRun first = Run(
      "scene StartScene\nstate\n"
      "expect popups.0.name == NoticeDialog\nexpect store.is_save_recovered == true\n"
      "expect store.game_nth_init_ok_1 == true\n"
      "popup Yes\nframes 1\nstate\nexpect popups.0 == null\nexpect store.is_save_recovered == null\n",
      {"--save", save_.string(), "--recover-save"});
  EXPECT_EQ(first.code, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("저장 파일이 손상되어"), std::string::npos) << first.out;
  EXPECT_NE(first.err.find("kept as"), std::string::npos) << first.err;

  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    // The moment is not passed in here, so only the prefix is known. It would match companions
    // too, so a count of one also means that none were kept.
    if (entry.path().filename().string().starts_with("save.damaged-")) kept.push_back(entry.path());
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadBytes(kept[0]), damaged_);

  // The same command on the same save: the store is readable now and its flag is gone, so no popup
  // may appear.
  const testing::SimRun second = Run("scene StartScene\nstate\nexpect popups.0 == null\n",
                                     {"--save", save_.string(), "--recover-save"});
  EXPECT_EQ(second.code, 0) << second.out << second.err;
}

TEST_F(SimSaveRecoveryTest, TheFlagNeedsASaveFile) {
  // A valid script is still given, which leaves the absent --save as the reason for exit code 2.
  const testing::SimRun run = Run("state\n", {"--recover-save"});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("--recover-save needs --save"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace stall

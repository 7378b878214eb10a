// The SQLite file store: what lives in the file, what survives, and which files it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/store/SqliteStore.h"

#include "support/TempDir.h"

namespace stall {
namespace {

namespace fs = std::filesystem;

// One folder per test, named for this suite.
class TempDir : public testing::TempDir {
 public:
  TempDir() : testing::TempDir("stall-sqlite") {}
};

// A file that cannot be opened gives an empty string, not an error, so a comparison with real
// content fails on it.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // Replaces any old content; the temporary stream closes at the end of the statement, so the
  // bytes are in the file before anyone opens it.
  std::ofstream(file, std::ios::binary) << bytes;
}

// A set, because a directory is walked in no fixed order and two listings are compared.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// Runs SQL on the file with a plain connection of our own, bypassing the store.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free releases the text.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  // Closed before the assertion below, which returns from the function on failure and would
  // otherwise leave the connection open.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Gives the first column of the first row. A failed prepare or an empty result shows as <no row>
// and SQL NULL as <null>, so a comparison in the test fails with a readable value.
std::string QueryText(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  std::string result = "<no row>";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The text belongs to the statement and is gone after finalize, so it is copied here.
    result = text ? text : "<null>";
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.Path() / "save.db"; }

  TempDir dir_;
};

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
  {
    auto store = SqliteStore::Open(File());
    store->SetLong("min", std::numeric_limits<std::int64_t>::min());
    store->SetLong("max", std::numeric_limits<std::int64_t>::max());
    store->SetInt("int_min", std::numeric_limits<std::int32_t>::min());
    store->SetInt("int_max", std::numeric_limits<std::int32_t>::max());
    store->SetBool("off", false);
    store->SetBool("on", true);
    store->SetInt("gone", 1);
    store->Delete("gone");
  }
  // The first store closed with its block, so these values come from the file and not from memory.
  auto store = SqliteStore::Open(File());
  EXPECT_EQ(store->GetLong("min"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(store->GetLong("max"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(store->GetInt("int_min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->GetInt("int_max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_FALSE(store->GetBool("off"));
  EXPECT_TRUE(store->GetBool("on"));
  // A delete has to reach the file too, or the key would come back on reopening.
  EXPECT_FALSE(store->Has("gone"));
}

TEST_F(SqliteStoreTest, FileHoldsOneKvTableInWalMode) {
  { SqliteStore::Open(File())->SetInt("booster_count", 3); }
  // WAL mode is recorded in the database file, so a fresh connection can still see it after the
  // store has closed.
  EXPECT_EQ(QueryText(File(), "PRAGMA journal_mode"), "wal");
  // Type 2 is int32; the damaged-rows test below uses 1 for int64 and 3 for bool. These numbers
  // are in saved files, so changing them would make old saves unreadable.
  EXPECT_EQ(QueryText(File(), "SELECT type || ':' || value FROM kv WHERE key = 'booster_count'"), "2:3");
  // The table alone: its key is the table's own order (WITHOUT ROWID), so there is no separate
  // index to count.
  EXPECT_EQ(QueryText(File(), "SELECT count(*) FROM sqlite_schema"), "1");
  // A leftover .new file would mean that creating the save did not finish its last step.
  EXPECT_FALSE(fs::exists(dir_.Path() / "save.db.new"));
}

// The game holds its save while it runs: a second game is refused with a plain reason, and the
// first keeps saving; once it closes, the save opens again with everything in it.
TEST_F(SqliteStoreTest, ASaveInUseIsRefusedNotTaken) {
  {
    auto store = SqliteStore::Open(File());
    store->SetLong("db_money_count", 10);
    try {
      SqliteStore::Open(File());
      ADD_FAILURE() << "a second store opened a save in use";
    } catch (const StoreError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(File().string()));
      EXPECT_THAT(e.what(), ::testing::HasSubstr("in use"));
    }
    // Written after the refusal, to show that the failed second open did not take the lock or the
    // file away from the first store.
    store->SetLong("db_money_count", 20);
    // SQLite uses the -shm file to share a WAL between connections; a store that holds the file
    // alone does without it.
    EXPECT_FALSE(fs::exists(dir_.Path() / "save.db-shm"));
  }
  EXPECT_EQ(SqliteStore::Open(File())->GetLong("db_money_count"), 20);
}

TEST_F(SqliteStoreTest, FullSyncBaselineUsesTheRollbackJournal) {
  { SqliteStore::Open(File())->SetLong("a", 1); }
  // Opens a file that was made in WAL mode, so the open has to convert it and keep its data; key a
  // was written before the change.
  auto store = SqliteStore::Open(File(), SqliteStore::Durability::FullSyncNoWal);
  // "delete" is SQLite's name for the mode in which the rollback journal is removed after each
  // commit.
  EXPECT_EQ(QueryText(File(), "PRAGMA journal_mode"), "delete");
  store->SetLong("b", 2);
  EXPECT_EQ(store->GetLong("a"), 1);
  EXPECT_EQ(store->GetLong("b"), 2);
}

// Runs body in a child process that is then killed, so nothing gets closed or flushed.
void RunInKilledChild(const std::function<void()>& body) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      body();
    } catch (...) {
      // Leaves without running the exit handlers inherited from the test program. Like the exit
      // code 1 below, this ends the child without a signal, so the parent's check fails.
      _exit(2);
    }
    // SIGKILL cannot be caught, so no handler or destructor gets to tidy up after body.
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  // Waits until the child is gone, which also frees its locks on the file before the caller opens
  // it.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child did not reach the kill";
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(SqliteStoreTest, ReturnedSetSurvivesAKilledProcess) {
  const fs::path file = File();
  // The store is opened inside the child and not before the fork, since an SQLite connection must
  // not be carried across one.
  RunInKilledChild([file] {
    auto store = SqliteStore::Open(file);
    store->SetLong("db_money_count", 1234567);
    store->SetBool("is_auto_click_enabled", false);
    store->BeginTransaction();
    store->SetInt("uncommitted", 1);
    // Without this the store would be closed when the lambda returns, before the kill, and the
    // test would check an ordinary close.
    store.release();  // a killed process runs no destructors
  });
  auto store = SqliteStore::Open(file);
  // A setter outside a transaction is kept once it has returned. This covers a dead process, not a
  // power cut: the operating system still holds what was written.
  EXPECT_EQ(store->GetLong("db_money_count"), 1234567);
  EXPECT_FALSE(store->GetBool("is_auto_click_enabled"));
  EXPECT_FALSE(store->Has("uncommitted"));
}

TEST_F(SqliteStoreTest, TransactionOpenAtCloseIsDiscardedAndCommittedOneKept) {
  {
    auto store = SqliteStore::Open(File());
    StoreTransaction committed(*store);
    store->SetInt("kept", 1);
    committed.Commit();
    // Begun by hand and left without a commit, so it is still open when the block ends and the
    // store closes.
    store->BeginTransaction();
    store->SetInt("dropped", 2);
  }
  auto store = SqliteStore::Open(File());
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->Has("dropped"));
}

TEST_F(SqliteStoreTest, ErrorsNameTheFile) {
  auto store = SqliteStore::Open(File());
  store->SetInt("k", 1);
  try {
    // The key exists as an int, and reading it as another type is an error, not a conversion.
    store->GetBool("k");
    FAIL() << "no StoreError";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find(File().string()), std::string::npos) << error.what();
  }
}

TEST_F(SqliteStoreTest, DamagedRowsAreReportedNotMisread) {
  { SqliteStore::Open(File()); }
  // Goes around the setters, which could not write such rows. 1099511627776 is 2^40 and does not
  // fit int32, a bool may be 0 or 1 only, and SQLite keeps 'abc' as text even in an INTEGER
  // column. The store made above is already closed here.
  RunSql(File(),
         "INSERT INTO kv VALUES('big_int', 2, 1099511627776);"
         "INSERT INTO kv VALUES('odd_bool', 3, 2);"
         "INSERT INTO kv VALUES('text_long', 1, 'abc');"
         "INSERT INTO kv VALUES('strange_type', 9, 1);");
  // Opening succeeds, because the table has the right shape; a bad row is reported when its key is
  // read.
  auto store = SqliteStore::Open(File());
  struct Case {
    const char* key;
    std::function<void(SqliteStore&)> read;
    const char* expected;
  };
  const Case cases[] = {
      {"big_int", [](SqliteStore& s) { s.GetInt("big_int"); }, "damaged int32"},
      {"odd_bool", [](SqliteStore& s) { s.GetBool("odd_bool"); }, "damaged bool"},
      {"text_long", [](SqliteStore& s) { s.GetLong("text_long"); }, "damaged int64"},
      {"strange_type", [](SqliteStore& s) { s.GetLong("strange_type"); }, "unknown type 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    try {
      c.read(*store);
      ADD_FAILURE() << "no StoreError";
    } catch (const StoreError& error) {
      const std::string message = error.what();
      // The key is searched for with its quotes, so a match cannot come from another word in the
      // message.
      EXPECT_NE(message.find(std::string("\"") + c.key + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

// A file that is not a save of this game; make writes it at the path where the store will look for
// its save.
struct ForeignFile {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

std::string RandomBytes(std::size_t size) {
  // A fixed seed, and an engine whose output the standard defines, give the same noise on each
  // run, so a failure can be repeated.
  std::mt19937 generator(12345);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Found by GoogleTest when it prints the parameter; without it the raw bytes of the struct would
// be shown.
void PrintTo(const ForeignFile& value, std::ostream* out) { *out << value.name; }

// From plain noise to near misses. The empty file matters because SQLite itself would take it for
// a new database. The header literal is given length 16 to include its closing zero byte, and with
// 4080 bytes of noise the file comes to 4096.
const ForeignFile kForeignFiles[] = {
    {"RandomBytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(4096)); }},
    {"TextFile", [](const fs::path& f) { WriteBytes(f, "money=10000\ngems=10\n"); }},
    {"EmptyFile", [](const fs::path& f) { WriteBytes(f, ""); }},
    {"SqliteHeaderThenNoise",
     [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3", 16) + RandomBytes(4080)); }},
    {"OtherTable", [](const fs::path& f) { RunSql(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"OtherTableInWalMode",
     [](const fs::path& f) {
       // The file itself asks for WAL, so a careless open would leave -wal and -shm files beside
       // it.
       RunSql(f, "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('x')");
     }},
    {"KvTableOfAnotherShape", [](const fs::path& f) { RunSql(f, "CREATE TABLE kv(key TEXT, value TEXT)"); }},
    {"OurTablePlusAnother",
     [](const fs::path& f) {
       // The kv table is exactly right here; the extra table alone has to be enough for a refusal.
       RunSql(f,
              "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value INTEGER NOT NULL) "
              "WITHOUT ROWID; CREATE TABLE extra(x)");
     }},
    {"TruncatedStore",
     [](const fs::path& f) {
       // Built beside the target and removed again, so the folder listing taken after make shows
       // save.db alone.
       const fs::path whole = f.parent_path() / "whole.db";
       // The temporary store closes at the end of the statement, which brings the WAL's content
       // into the file before it is read.
       SqliteStore::Open(whole)->SetInt("a", 1);
       // Keeps SQLite's 100-byte header but loses the data behind it, so looking at the header
       // alone would accept the file.
       WriteBytes(f, ReadBytes(whole).substr(0, 1024));
       fs::remove(whole);
     }},
};

class SqliteStoreRefusesTest : public ::testing::TestWithParam<ForeignFile> {
 protected:
  TempDir dir_;
};

TEST_P(SqliteStoreRefusesTest, ForeignFileIsRefusedByNameAndLeftUntouched) {
  const fs::path file = dir_.Path() / "save.db";
  GetParam().make(file);
  // Bytes and folder are recorded after make and before the open, so any change found later was
  // made by the open.
  const std::string before = ReadBytes(file);
  const auto listingBefore = Listing(dir_.Path());

  try {
    SqliteStore::Open(file);
    FAIL() << "opened a foreign file";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
  }
  // A refused file may be somebody else's data, so even a harmless rewrite counts as a failure.
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(Listing(dir_.Path()), listingBefore);  // no -wal, -shm, -journal or .new left behind
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreRefusesTest, ::testing::ValuesIn(kForeignFiles),
                         [](const ::testing::TestParamInfo<ForeignFile>& info) {
                           // Used as part of the test's name, so each name in the table must be
                           // unique and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(SqliteStoreTest, RefusesADirectoryAndAMissingFolder) {
  fs::create_directory(dir_.Path() / "folder.db");
  EXPECT_THROW(SqliteStore::Open(dir_.Path() / "folder.db"), StoreError);
  EXPECT_THROW(SqliteStore::Open(dir_.Path() / "no_such_folder" / "save.db"), StoreError);
  // The missing folder is not created on the way to the error.
  EXPECT_FALSE(fs::exists(dir_.Path() / "no_such_folder"));
}

TEST_F(SqliteStoreTest, RefusesAnUnreadableFile) {
  { SqliteStore::Open(File())->SetInt("a", 1); }
  const std::string before = ReadBytes(File());
  fs::permissions(File(), fs::perms::none);
  // A user such as root can read the file whatever its permissions, and then there is nothing to
  // test.
  if (std::ifstream(File()).good()) GTEST_SKIP() << "permissions do not apply to this user";
  try {
    SqliteStore::Open(File());
    FAIL() << "opened an unreadable file";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find(File().string()), std::string::npos) << error.what();
  }
  // Given back before the comparison; without read permission ReadBytes would return an empty
  // string and the check would fail.
  fs::permissions(File(), fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(File()), before);
}

}  // namespace
}  // namespace stall

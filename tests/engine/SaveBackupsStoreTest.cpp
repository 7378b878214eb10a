// The stores' own backups: each holds the save as last committed, and they list, read and drop
// alike on the file store and the in-memory one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/store/MemoryStore.h"
#include "engine/store/SaveBackups.h"
#include "engine/store/SqliteStore.h"
#include "support/TempDir.h"

namespace stall {
namespace {

namespace fs = std::filesystem;

// One kind of store to run the same checks on; open gives a fresh store, and a kind that needs no
// file ignores the folder.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const fs::path& folder)> open;
};

// The return types are spelled out because the lambdas would otherwise return pointers to two
// different store classes.
const Backend kBackends[] = {
    {"sqlite", [](const fs::path& folder) -> std::unique_ptr<KeyValueStore> { return SqliteStore::Open(folder / "save.db"); }},
    {"memory", [](const fs::path&) -> std::unique_ptr<KeyValueStore> { return std::make_unique<MemoryStore>(); }},
};

TEST(SaveBackupsTest, ABackupHoldsTheSaveAsLastCommittedAndListsNewestFirst) {
  for (const Backend& backend : kBackends) {
    SCOPED_TRACE(backend.name);
    // A new folder for each pass, so the second backend does not start with the first one's files.
    testing::TempDir dir("stall-backups");
    std::unique_ptr<KeyValueStore> store = backend.open(dir.Path());
    store->SetLong("db_money_count", 500);
    store->SetInt("game_nth", 2);
    SaveBackups* backups = store->Backups();
    ASSERT_NE(backups, nullptr);

    const SaveBackupInfo first = backups->Take("session");
    store->BeginTransaction();
    store->SetLong("db_money_count", 100);
    store->SetBool("is_auto_click_enabled", false);
    // Taken mid-transaction (a stage change's own writes): none of them are in it.
    const SaveBackupInfo second = backups->Take("stage");
    store->CommitTransaction();

    // The values from before BeginTransaction: money is 500, not 100, and is_auto_click_enabled is
    // absent.
    const StoreEntries committed = {{"db_money_count", StoreValueType::Long, 500},
                                    {"game_nth", StoreValueType::Int, 2}};
    EXPECT_EQ(backups->Read(first.id), committed);
    EXPECT_EQ(backups->Read(second.id), committed);
    EXPECT_EQ(second.why, "stage");
    EXPECT_EQ(second.when.size(), 16u) << second.when;
    ASSERT_EQ(backups->List().size(), 2u);
    EXPECT_EQ(backups->List()[0].id, second.id);
    EXPECT_EQ(backups->List()[1].id, first.id);
    // Ids sort in the order the backups were taken, even for two taken right after one another as
    // here.
    EXPECT_LT(first.id, second.id);

    backups->Drop(first.id);
    // Dropping an id that does not exist is no error and leaves the remaining backup alone.
    backups->Drop("20000101T000000Z-01-none");
    ASSERT_EQ(backups->List().size(), 1u);
    EXPECT_THROW(backups->Read(first.id), StoreError);
    // Dropping a backup does not touch the save, which holds the two first keys and the bool from
    // the transaction.
    EXPECT_EQ(store->CommittedEntries().size(), 3u);
  }
}

TEST(SaveBackupsTest, FileBackupsStandAloneBesideTheSaveAndABrokenOneIsNamed) {
  testing::TempDir dir("stall-backups");
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(dir.Path() / "save.db");
  store->SetLong("db_money_count", 7);
  const SaveBackupInfo info = store->Backups()->Take("playthrough");
  const fs::path file = dir.Path() / ("save.backup-" + info.id + ".db");
  ASSERT_TRUE(fs::exists(file));
  // A -wal file beside it would mean that part of the data lies outside the backup, and copying
  // the .db alone would lose it.
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
  // A backup is a save of ours: it opens as one.
  EXPECT_EQ(SqliteStore::Open(file)->GetLong("db_money_count"), 7);

  // The stream is a temporary too, so the text is flushed and the file closed before Read looks at
  // it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a database at all, just words";
  try {
    store->Backups()->Read(info.id);
    ADD_FAILURE() << "a damaged backup read";
  } catch (const StoreError& error) {
    // The error has to carry the backup's own path, not that of the save it belongs to.
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
  }
  // Files that only look alike are not backups.
  std::ofstream(dir.Path() / "save.backup-notes.db") << "x";
  // This name has a well-formed id but belongs to a save called other, so the prefix has to match
  // as well.
  std::ofstream(dir.Path() / "other.backup-20261224T124500Z-01-stage.db") << "x";
  // The damaged backup still counts, so listing goes by file name and does not need readable
  // content.
  EXPECT_EQ(store->Backups()->List().size(), 1u);
}

}  // namespace
}  // namespace stall

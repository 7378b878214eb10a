// Export, import and backups through the real SQLite store and the real tables: a save carried to
// another device arrives entry for entry, a bad file changes nothing, and a damaged save comes back
// from its newest backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameLogics.h"
#include "engine/Resources.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SaveRecovery.h"
#include "engine/store/SaveText.h"
#include "engine/store/SqliteStore.h"
#include "save/GameDB.h"
#include "save/SaveBackupKeeper.h"
#include "save/SaveTransfer.h"
#include "support/TempDir.h"

namespace stall {
namespace {

namespace fs = std::filesystem;

// Reads the limits from the asset tables again on each call, so bounds quoted in the expected
// messages, such as "from 1 to 6", follow the shipped data and have to be edited when the tables
// change.
SaveLimits ShippedLimits() { return SaveLimits::FromTables(Resources(STALL_ASSET_DIR)); }

// A save in the middle of playthrough 2, as the game writes it.
void Play(KeyValueStore& store) {
  // GameDB is one shared instance that writes to whatever store is attached. Detaching at the end
  // matters because the caller owns the store and may destroy it while GameDB lives on.
  GameDB& db = GameDB::GetInstance();
  db.UseStore(&store);
  GameLogics::InitGameNth(db, 2, false);
  db.SaveMoneyCount(123456789);
  db.SaveGemCount(42);
  db.SaveCurrStageId(3);
  db.SavePlayerLevel(1, 40);
  db.SavePlayerLevel(3, 7);
  db.SaveIsMissionClear("st01_m01", true);
  db.SaveMissionClearCount("st01_m01", 3);
  db.SaveIsAutoClickEnabled(false);
  db.UseStore(nullptr);
}

// Changes the first match and no other. A missing match is a failed expectation and the text comes
// back unedited, so a case whose edit no longer fits the export format is reported instead of
// quietly testing the good file.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The same edit with the checksum made again: only the checks against the game can refuse it.
std::string Resealed(const std::string& text, const std::string& from, const std::string& to) {
  // The cut starts at the last "checksum ", so the same word earlier in the text would stay. The
  // text must contain it: with no match, rfind gives npos and resize throws.
  std::string changed = Replace(text, from, to);
  changed.resize(changed.rfind("checksum "));
  return SaveText::Sealed(changed);
}

// Stage 6 and main level 40 are checked exactly because the refusal messages below quote them. The
// others are lower bounds, so the tables can grow without breaking this test; Play needs at least
// playthrough 2.
TEST(SaveTransferTest, LimitsComeFromTheShippedTables) {
  const SaveLimits limits = ShippedLimits();
  EXPECT_EQ(limits.maxStageId, 6);
  EXPECT_EQ(limits.MaxMainLevel(1), 40);
  EXPECT_GE(limits.maxGemLevel, 30);
  EXPECT_GE(limits.maxMukbangLevel, 30);
  EXPECT_GE(limits.maxGameNth, 2);
  EXPECT_GE(limits.maxGuestLevel, 1);
}

TEST(SaveTransferTest, ExportWipeImportGivesBackEveryEntryOnTheFileStore) {
  testing::TempDir dir("stall-transfer");
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(dir.Path() / "save.db");
  Play(*store);
  // Taken before the export and the wipe, as the reference that the imported save must equal in
  // keys, types and values.
  const StoreEntries played = store->CommittedEntries();
  const std::string file = SaveTransfer::Export(*store);

  GameDB::GetInstance().UseStore(store.get());
  GameDB::GetInstance().RemoveAllGameData();
  GameDB::GetInstance().UseStore(nullptr);
  // Stops the test here if the wipe left something behind, since entries that never went away
  // would make the import look complete.
  ASSERT_TRUE(store->CommittedEntries().empty());

  // Inspect gets the text and the limits but no store. It yields the summary and the entries, and
  // the save changes only when those entries are handed to Replace.
  const SaveTransfer::Incoming incoming = SaveTransfer::Inspect(file, ShippedLimits());
  EXPECT_EQ(incoming.summary.gameNth, 2);
  EXPECT_EQ(incoming.summary.stageId, 3);
  EXPECT_EQ(incoming.summary.money, 123456789);
  EXPECT_EQ(incoming.gameVersion, SaveTransfer::kGameVersion);
  SaveTransfer::Replace(*store, incoming.entries, SaveBackupKeeper::WHY_IMPORT);
  EXPECT_EQ(store->CommittedEntries(), played);
  // The same bytes again from the imported save: nothing was lost or retyped on the way.
  EXPECT_EQ(SaveText::Read(SaveTransfer::Export(*store)).entries, SaveText::Read(file).entries);

  // Onto another device's save that has progress of its own: that one is kept as a backup first.
  std::unique_ptr<SqliteStore> other = SqliteStore::Open(dir.Path() / "other.db");
  // Written straight to the store, past GameDB, so no stage or playthrough backup arises here and
  // the single backup counted below comes from Replace.
  other->SetLong("db_money_count", 5);
  other->SetInt("game_nth", 1);
  SaveTransfer::Replace(*other, incoming.entries, SaveBackupKeeper::WHY_IMPORT);
  EXPECT_EQ(other->CommittedEntries(), played);
  const auto backups = other->Backups()->List();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].why, "import");
  // Money 5, not 123456789, shows that the backup was taken before the imported entries went in.
  EXPECT_EQ(other->Backups()->Read(backups[0].id).front(), (StoreEntry{"db_money_count", StoreValueType::Long, 5}));
}

// The flag is set in the store but has to be absent from the exported text. Reading the file back
// then gives game_nth alone, so the flag is dropped without disturbing its neighbour.
TEST(SaveTransferTest, TheDamagedSaveNoticeStaysWithItsDevice) {
  MemoryStore store;
  store.SetInt("game_nth", 1);
  store.SetBool("is_save_recovered", true);
  const std::string file = SaveTransfer::Export(store);
  EXPECT_EQ(file.find("is_save_recovered"), std::string::npos) << file;
  EXPECT_EQ(SaveText::Read(file).entries, (StoreEntries{{"game_nth", StoreValueType::Int, 1}}));
}

TEST(SaveTransferTest, ACorruptedForeignOrUnfittingFileIsRefusedAndTheSaveIsUnchanged) {
  testing::TempDir dir("stall-transfer");
  std::unique_ptr<SqliteStore> source = SqliteStore::Open(dir.Path() / "source.db");
  Play(*source);
  const std::string good = SaveTransfer::Export(*source);
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(dir.Path() / "save.db");
  Play(*store);
  // Makes this save differ from the exported one, money 1 against 123456789. With equal saves, an
  // import that wrongly went through would leave no trace in the comparisons below.
  store->SetLong("db_money_count", 1);
  const StoreEntries before = store->CommittedEntries();
  // Counted rather than taken as zero, because the stage change inside Play can itself leave a
  // backup.
  const std::size_t backupsBefore = store->Backups()->List().size();

  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // Cases edited with Replace keep the old checksum: 123456789 turned into 923456789 is still a
  // well-formed number, so the checksum is what gives it away. Resealed cases carry a matching
  // checksum and must fail on the key, its type or its range, as stage 9 does against 1 to 6.
  const Case cases[] = {
      {"a byte changed", Replace(good, "123456789", "923456789"), "checksum does not match"},
      {"cut in half", good.substr(0, good.size() / 2), "cut short"},
      {"another game's JSON", "{\"save\": {\"gold\": 5}}", "not a save file of this game"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n", 8), "not a save file of this game"},
      {"stage beyond the map", Resealed(good, "db_curr_stage_id int32 3", "db_curr_stage_id int32 9"),
       "key \"db_curr_stage_id\" must be from 1 to 6, found 9"},
      {"negative money", Resealed(good, "db_money_count int64 123456789", "db_money_count int64 -5"),
       "key \"db_money_count\" must be at least 0"},
      {"money saved as int32", Resealed(good, "db_money_count int64", "db_money_count int32"),
       "key \"db_money_count\" must be int64, found int32"},
      {"a level past the table", Resealed(good, "stage_main_level_1 int32 40", "stage_main_level_1 int32 99999"),
       "key \"stage_main_level_1\" must be from 0 to"},
      // Main levels stop at 40 though the level table runs to 50: a 45 would soft-lock the stage.
      {"a main level past the stage's top", Resealed(good, "stage_main_level_1 int32 40", "stage_main_level_1 int32 45"),
       "key \"stage_main_level_1\" must be from 0 to 40, found 45"},
      {"a stage key past the map", Resealed(good, "stage_main_level_3 ", "stage_main_level_7 "),
       "key \"stage_main_level_7\": the number after"},
      {"a key this game never wrote", Resealed(good, "is_auto_click_enabled", "is_cheat_enabled"),
       "key \"is_cheat_enabled\" is not one this game keeps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Expected to throw std::runtime_error; returning normally reaches ADD_FAILURE. The message
      // is matched by fragment, so its wording around the key and range may vary.
      SaveTransfer::Inspect(c.text, ShippedLimits());
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    // Compared after each case rather than once at the end, so a change is reported under the name
    // of the case that made it.
    EXPECT_EQ(store->CommittedEntries(), before);
    EXPECT_EQ(store->Backups()->List().size(), backupsBefore);
  }
}

TEST(SaveTransferTest, ADamagedSaveComesBackFromItsNewestGoodBackup) {
  testing::TempDir dir("stall-transfer");
  const fs::path file = dir.Path() / "save.db";
  StoreEntries atStage3;
  {
    // The inner scope closes the store before its file is overwritten below.
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(file);
    Play(*store);
    // The move to stage 4 keeps the save as it stood at stage 3.
    GameDB::GetInstance().UseStore(store.get());
    // Must be read before the move to stage 4, since the backup made by that move holds the
    // entries as they are now.
    atStage3 = store->CommittedEntries();
    GameDB::GetInstance().SaveCurrStageId(4);
    GameDB::GetInstance().UseStore(nullptr);
    store->Checkpoint();
  }
  // Truncation replaces the whole database with plain text. The temporary stream closes at the end
  // of this statement, so the text is on file before recovery opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "the disk ate this save";

  SaveRecovery::Result opened = SaveRecovery::OpenOrRecover(file);
  // A set keptAs shows that recovery took the damaged path and did not simply open the file.
  ASSERT_TRUE(opened.keptAs);
  KeyValueStore& fresh = *opened.store;
  // The old save.db content is gone, so the backup found here was not read out of that file.
  const auto newest = SaveBackupKeeper::NewestGood(fresh, ShippedLimits());
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->summary.stageId, 3);
  EXPECT_EQ(newest->summary.money, 123456789);
  SaveBackupKeeper::Restore(fresh, newest->info.id, ShippedLimits());
  EXPECT_EQ(fresh.CommittedEntries(), atStage3);

  // A backup that is itself damaged is passed over for the next good one.
  std::unique_ptr<MemoryStore> memory = std::make_unique<MemoryStore>();
  memory->SetInt("db_curr_stage_id", 2);
  memory->Backups()->Take("stage");
  // Stage 77 is beyond the limit of 6, so the newer backup fails the check and NewestGood goes on
  // to the older one, at stage 2.
  memory->SetInt("db_curr_stage_id", 77);
  memory->Backups()->Take("stage");
  const auto good = SaveBackupKeeper::NewestGood(*memory, ShippedLimits());
  ASSERT_TRUE(good);
  EXPECT_EQ(good->summary.stageId, 2);
}

TEST(SaveTransferTest, BackupsAreKeptAtStagesPlaythroughsAndSessionsWithinTheirLimits) {
  MemoryStore store;
  GameDB& db = GameDB::GetInstance();
  db.UseStore(&store);
  // Nothing to keep yet: the first start makes no backup.
  GameLogics::InitGameNth(db, 1, false);
  EXPECT_TRUE(store.Backups()->List().empty());
  db.SaveMoneyCount(500);
  db.SaveCurrStageId(2);
  ASSERT_EQ(store.Backups()->List().size(), 1u);
  EXPECT_EQ(store.Backups()->List()[0].why, "stage");
  db.SaveCurrStageId(2);
  EXPECT_EQ(store.Backups()->List().size(), 1u) << "the same stage again is no change";
  GameLogics::InitGameNth(db, 2, true);
  ASSERT_EQ(store.Backups()->List().size(), 2u);
  EXPECT_EQ(store.Backups()->List()[0].why, "playthrough");
  // The list runs newest first, so entry 0 is the playthrough backup. It still shows stage 2, the
  // state before the new playthrough began.
  EXPECT_EQ(SaveCheck::Summarize(store.Backups()->Read(store.Backups()->List()[0].id)).stageId, 2);

  // A session with nothing new since the last backup keeps no second copy.
  EXPECT_TRUE(SaveBackupKeeper::Keep(store, SaveBackupKeeper::WHY_SESSION));
  // Nothing was written since the call above, so Keep finds the same content and returns false.
  EXPECT_FALSE(SaveBackupKeeper::Keep(store, SaveBackupKeeper::WHY_SESSION));
  for (int i = 0; i < 4; ++i) {
    // A new amount on each pass gives Keep something new to store; with the same amount it would
    // return false.
    db.SaveMoneyCount(1000 + i);
    EXPECT_TRUE(SaveBackupKeeper::Keep(store, SaveBackupKeeper::WHY_SESSION));
  }
  int sessions = 0;
  for (const auto& info : store.Backups()->List()) sessions += info.why == "session";
  // Five session backups were made, one before the loop and four in it, and three remain: the
  // oldest ones make way.
  EXPECT_EQ(sessions, 3);
  // The stages run 2, 3, 4, 5, 6, 1 and round again. Neighbouring values always differ, because
  // saving the same stage twice would make no backup and the list might not reach its limit.
  for (int stage = 1; stage <= 12; ++stage) db.SaveCurrStageId(stage % 6 + 1);
  const auto list = SaveBackupKeeper::List(store);
  EXPECT_EQ(list.size(), SaveBackupKeeper::kMaxBackups);
  EXPECT_EQ(list.front().info.why, "stage");
  db.UseStore(nullptr);
}

}  // namespace
}  // namespace stall

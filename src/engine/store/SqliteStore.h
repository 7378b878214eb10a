// The desktop save store: one SQLite file, table kv(key, type, value), each Set durable on return.
// Never writes to a file it did not create: a foreign or damaged file is refused untouched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/FolderSaveExchange.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteBackups.h"
#include "engine/store/StoreValueType.h"

struct sqlite3;
struct sqlite3_stmt;

namespace stall {

class SqliteStore : public KeyValueStore {
 public:
  enum class Durability {
    // WAL with synchronous=NORMAL: a returned Set survives a killed process.
    Wal,
    // Rollback journal with synchronous=FULL: the slow baseline for benchmarks.
    FullSyncNoWal,
  };

  // Opens the store, creating the file when absent. A file that is not a store of ours (not SQLite,
  // another schema, unreadable, cut short, damaged pages) throws StoreError naming it, left
  // byte-for-byte as it was.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file,
                                           Durability durability = Durability::Wal);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  const std::filesystem::path& File() const { return file_; }
  // Holds the file to this many pages: writes that need more fail as on a full disk (for tests).
  void SetMaxPageCount(std::int64_t pages);
  // Moves everything in the write-ahead log into the main file and empties the log.
  void Checkpoint();
  // Copies every entry into a new store file beside this one, "<stem>.kept-<UTC stamp>.db" (with
  // "-2", ... when taken), never replacing a file; returns its path.
  std::optional<std::string> KeepCopy() override;
  // An open transaction's writes are taken out again (each key's value before its first write in
  // it is kept): this game holds its save exclusively, so no other connection could read it.
  StoreEntries CommittedEntries() const override;
  // Makes a new store file holding exactly these entries (for backups); throws StoreError naming it.
  static void WriteNewFile(const std::filesystem::path& file, const StoreEntries& entries);
  // "<stem>.backup-<id>.db" files beside the save.
  SaveBackups* Backups() override { return &backups_; }
  // The save's own folder.
  SaveFileExchange* Files() override { return &files_; }

  bool Has(std::string_view key) const override;
  std::int64_t GetLong(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key) const override;
  bool GetBool(std::string_view key) const override;
  void SetLong(std::string_view key, std::int64_t value) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetBool(std::string_view key, bool value) override;
  // Every key in byte order; SQLite errors throw rather than give no list.
  std::optional<std::vector<std::string>> ListKeys() const override;
  // Deleting an absent key does nothing.
  void Delete(std::string_view key) override;

  // One SQLite transaction for the outermost scope. Rollback at any depth undoes it all; the
  // enclosing scopes then refuse writes and their Commit throws (nothing was kept).
  void BeginTransaction() override;
  void CommitTransaction() override;
  // Never throws (it runs while errors unwind); failures go to the log.
  void RollbackTransaction() override;

 private:
  enum Statement { kHas, kGet, kSet, kList, kDelete, kBegin, kCommit, kRollback, kStatementCount };

  SqliteStore(sqlite3* db, std::filesystem::path file);
  void Configure(Durability durability);
  // PRAGMA quick_check; throws naming the damage, and then closing leaves the file as it was.
  void CheckIntact();
  void CopyEntriesTo(const std::filesystem::path& copyFile) const;
  void Prepare();
  std::int64_t Get(std::string_view key, StoreValueType type) const;
  void Set(std::string_view key, StoreValueType type, std::int64_t value);
  void CheckWritable() const;
  // Steps a statement that gives no rows, resets it, and throws on failure.
  void Run(Statement statement, std::string_view what) const;
  void RollbackQuietly();
  // Inside a transaction: keeps the key's committed value (or its absence) before its first write.
  void RememberBefore(std::string_view key);
  [[noreturn]] void Fail(std::string_view what) const;

  sqlite3* db_;
  std::filesystem::path file_;
  sqlite3_stmt* statements_[kStatementCount] = {};
  int depth_ = 0;
  bool rolledBack_ = false;
  struct Before {
    std::string key;
    bool present = false;
    StoreEntry entry;
  };
  std::vector<Before> before_;
  SqliteBackups backups_;
  FolderSaveExchange files_;
};

}  // namespace stall

/*
 * Keeps copies of the save as separate store files in the save's folder and finds them again by
 * name alone: there is no index, so the folder listing is the list of backups. Taking one asks the
 * live store for its committed entries, writes them to a temporary file and links that to the
 * final name. Reading one opens the file on its own connection and does not touch the live store.
 * One prefix, built from the save's stem, both makes a file name from an id and takes it apart
 * again.
 */
#include "engine/store/SqliteBackups.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <system_error>

#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteHandles.h"
#include "engine/store/SqliteStore.h"

namespace stall {

namespace {

namespace fs = std::filesystem;

StoreError BackupError(const fs::path& file, std::string_view what, sqlite3* db) {
  std::string text = "save backup ";
  text.append(file.string()).append(": ").append(what);
  if (db) text.append(" (").append(sqlite3_errmsg(db)).append(")");
  return StoreError(text);
}

std::string Prefix(const fs::path& saveFile) { return saveFile.stem().string() + ".backup-"; }

DbHandle OpenReadOnly(const fs::path& file) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // Owns the connection before the result is checked: SQLite can hand one out even when opening
  // fails, and it then holds the error text and still needs closing.
  DbHandle db(raw);
  if (rc != SQLITE_OK) throw BackupError(file, "cannot be opened", db.get());
  return db;
}

}  // namespace

fs::path SqliteBackups::FileOf(std::string_view id) const {
  return saveFile_.parent_path() / (Prefix(saveFile_) + std::string(id) + ".db");
}

std::vector<SaveBackupInfo> SqliteBackups::List() const {
  std::vector<SaveBackupInfo> list;
  const std::string prefix = Prefix(saveFile_);
  fs::path folder = saveFile_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(".db")) continue;
    // The 3 is the length of ".db". With the save "save.db", the name "save.backup-X.db" has 16
    // characters and the prefix 12, which leaves 1 for the id "X".
    const auto info = BackupInfoFromId(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 3));
    if (info) list.push_back(*info);
  }
  std::sort(list.begin(), list.end(), [](const SaveBackupInfo& a, const SaveBackupInfo& b) { return a.id > b.id; });
  return list;
}

SaveBackupInfo SqliteBackups::Take(std::string_view why) {
  const SaveBackupInfo info = NewBackupInfo(why, List());
  const fs::path target = FileOf(info.id);
  fs::path temp = target;
  temp += ".new";
  std::error_code ignored;
  // A leftover from an interrupted attempt would make the write fail, since its CREATE TABLE needs
  // a file without that table.
  fs::remove(temp, ignored);
  try {
    SqliteStore::WriteNewFile(temp, store_.CommittedEntries());
  } catch (const StoreError&) {
    fs::remove(temp, ignored);
    throw;
  }
  // A link fails on a taken name, so a backup is never replaced.
  std::error_code ec;
  fs::create_hard_link(temp, target, ec);
  fs::remove(temp, ignored);
  if (ec) throw BackupError(target, "cannot be put in place (" + ec.message() + ")", nullptr);
  return info;
}

StoreEntries SqliteBackups::Read(std::string_view id) const {
  const fs::path file = FileOf(id);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw BackupError(file, "not found", nullptr);
  return ReadEntries(file);
}

void SqliteBackups::Drop(std::string_view id) {
  std::error_code ignored;
  fs::remove(FileOf(id), ignored);
}

StoreEntries SqliteBackups::ReadEntries(const fs::path& file) {
  DbHandle db = OpenReadOnly(file);
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM kv ORDER BY key", -1, &raw, nullptr) != SQLITE_OK) {
    throw BackupError(file, "is not a save store", db.get());
  }
  StatementHandle statement(raw);
  StoreEntries entries;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    const int type = sqlite3_column_int(statement.get(), 1);
    // One bad row refuses the whole backup, while CommittedEntries skips such a row in the live
    // store.
    if (!key || type < 1 || type > 3) throw BackupError(file, "holds an entry of no known type", nullptr);
    entries.push_back({key, static_cast<StoreValueType>(type), sqlite3_column_int64(statement.get(), 2)});
  }
  if (rc != SQLITE_DONE) throw BackupError(file, "cannot be read", db.get());
  return entries;
}

}  // namespace stall

/*
 * Takes, thins out, lists and restores the copies held by a store's SaveBackups, with no state of
 * its own. Keep takes a copy and then calls DropPastLimits; both rely on the backups being listed
 * newest first. List and NewestGood step over a bad copy and go on, while Restore lets its errors
 * out to the caller.
 */
#include "save/SaveBackupKeeper.h"

#include "engine/Log.h"
#include "save/SaveKeys.h"
#include "save/SaveTransfer.h"

namespace stall {

std::optional<SaveBackupInfo> SaveBackupKeeper::Keep(KeyValueStore& store, std::string_view why) {
  SaveBackups* backups = store.Backups();
  if (!backups) return std::nullopt;
  try {
    const StoreEntries entries = store.CommittedEntries();
    if (!SaveKeys::HoldsProgress(entries)) return std::nullopt;
    const std::vector<SaveBackupInfo> taken = backups->List();
    if (!taken.empty() && backups->Read(taken.front().id) == entries) return std::nullopt;
    const SaveBackupInfo info = backups->Take(why);
    DropPastLimits(store);
    return info;
  } catch (const StoreError& error) {
    Log::Warning(std::string("save: no backup was kept (") + error.what() + ")");
    return std::nullopt;
  }
}

void SaveBackupKeeper::DropPastLimits(KeyValueStore& store) {
  SaveBackups* backups = store.Backups();
  if (!backups) return;
  std::size_t kept = 0;
  std::size_t sessions = 0;
  for (const SaveBackupInfo& info : backups->List()) {
    const bool session = info.why == WHY_SESSION;
    // The walk starts at the newest, so the oldest are the ones to go. A dropped backup is not
    // counted: of 12 with 5 from sessions, the two oldest sessions go and the other 7 + 3 = 10 all
    // stay.
    if (kept >= kMaxBackups || (session && sessions >= kMaxSessionBackups)) {
      backups->Drop(info.id);
      continue;
    }
    ++kept;
    if (session) ++sessions;
  }
}

std::vector<SaveBackupKeeper::Listed> SaveBackupKeeper::List(KeyValueStore& store) {
  std::vector<Listed> list;
  SaveBackups* backups = store.Backups();
  if (!backups) return list;
  for (const SaveBackupInfo& info : backups->List()) {
    try {
      list.push_back({info, SaveCheck::Summarize(backups->Read(info.id))});
    } catch (const StoreError& error) {
      Log::Warning(std::string("save: backup ") + info.id + " cannot be read (" + error.what() + ")");
    }
  }
  return list;
}

std::optional<SaveBackupKeeper::Listed> SaveBackupKeeper::NewestGood(KeyValueStore& store, const SaveLimits& limits) {
  SaveBackups* backups = store.Backups();
  if (!backups) return std::nullopt;
  for (const SaveBackupInfo& info : backups->List()) {
    try {
      const StoreEntries entries = backups->Read(info.id);
      // SaveCheckError is a std::runtime_error, so a backup that fails here is logged below and
      // the next older one is tried.
      SaveCheck::Check(entries, limits);
      return Listed{info, SaveCheck::Summarize(entries)};
    } catch (const std::runtime_error& error) {
      Log::Warning(std::string("save: backup ") + info.id + " is not usable (" + error.what() + ")");
    }
  }
  return std::nullopt;
}

void SaveBackupKeeper::Restore(KeyValueStore& store, std::string_view id, const SaveLimits& limits) {
  SaveBackups* backups = store.Backups();
  if (!backups) throw StoreError("this save keeps no backups");
  const StoreEntries entries = backups->Read(id);
  // Must come before Replace, so that a bad backup throws while the save is untouched. The entries
  // are already in memory, so the copy they came from is no longer needed.
  SaveCheck::Check(entries, limits);
  SaveTransfer::Replace(store, entries, WHY_RESTORE);
}

}  // namespace stall

/*
 * Turns the store's committed entries into save-file text and, the other way, parses such text
 * into checked entries that can replace the save. Inspect works on the text alone and throws
 * before any store is involved. Replace does not check what it is given, so a file's entries must
 * go through Inspect first.
 */
#include "save/SaveTransfer.h"

#include <chrono>
#include <ctime>

#include "engine/Log.h"
#include "engine/store/SaveText.h"
#include "save/SaveBackupKeeper.h"
#include "save/SaveKeys.h"

namespace stall {

namespace {

std::string UtcNow(const char* format) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The longest result is the export file name: 36 characters and the terminator, so 37 of these
  // 40 bytes. When a result does not fit, strftime leaves the buffer's content unspecified.
  char text[40];
  std::strftime(text, sizeof text, format, &utc);
  return text;
}

}  // namespace

std::string SaveTransfer::Export(const KeyValueStore& store) {
  SaveTextContent content;
  content.gameVersion = std::string(kGameVersion);
  content.taken = UtcNow("%Y-%m-%dT%H:%M:%SZ");
  content.entries = SaveKeys::Exported(store.CommittedEntries());
  return SaveText::Write(content);
}

std::string SaveTransfer::ExportFileName() { return UtcNow("stallstream-save-%Y%m%d-%H%M%S.txt"); }

SaveTransfer::Incoming SaveTransfer::Inspect(std::string_view text, const SaveLimits& limits) {
  SaveTextContent content = SaveText::Read(text);
  SaveCheck::Check(content.entries, limits);
  Incoming incoming;
  incoming.summary = SaveCheck::Summarize(content.entries);
  incoming.entries = std::move(content.entries);
  incoming.gameVersion = std::move(content.gameVersion);
  incoming.taken = std::move(content.taken);
  return incoming;
}

void SaveTransfer::Replace(KeyValueStore& store, const StoreEntries& entries, std::string_view why) {
  if (SaveBackups* backups = store.Backups()) {
    // A store with nothing but device keys, or without a backup keeper, is replaced with no
    // backup.
    if (SaveKeys::HoldsProgress(store.CommittedEntries())) {
      const SaveBackupInfo kept = backups->Take(why);
      Log::Info("save: the save as it was is kept as backup " + kept.id);
    }
  }
  const auto keys = store.ListKeys();
  if (!keys) throw StoreError("this save cannot list its keys, so it cannot be replaced");
  // The device's own keys stay as they are here (a backup or a file may hold older ones).
  const StoreEntries kept = SaveKeys::KeptOver(SaveStart::Import, store.CommittedEntries());
  StoreEntries incoming = entries;
  // Writing kept last would not cover a device key that is absent here: dropped from the incoming
  // entries, it stays absent. An entry with no rule passes through.
  std::erase_if(incoming, [](const StoreEntry& entry) {
    const SaveKey* rule = SaveKeys::Find(entry.key);
    return rule && SaveKeys::KeptOver(SaveStart::Import, *rule);
  });
  StoreTransaction transaction(store);
  for (const std::string& key : *keys) store.Delete(key);
  WriteEntries(store, incoming);
  WriteEntries(store, kept);
  transaction.Commit();
  SaveBackupKeeper::DropPastLimits(store);
}

}  // namespace stall

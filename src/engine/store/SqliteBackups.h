// The desktop save's rolling backups: "<stem>.backup-<id>.db" store files beside the save, each
// holding the save as last committed (the store's CommittedEntries: the game holds its save
// exclusively, so SQLite's online backup from another connection cannot read it, and a backup
// taken inside a transaction must not hold its writes). Written under a temporary name and linked
// into place: never half a file, never replacing one.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/store/SaveBackups.h"

namespace stall {

class KeyValueStore;

class SqliteBackups : public SaveBackups {
 public:
  SqliteBackups(const KeyValueStore& store, std::filesystem::path saveFile)
      : store_(store), saveFile_(std::move(saveFile)) {}

  std::vector<SaveBackupInfo> List() const override;
  SaveBackupInfo Take(std::string_view why) override;
  StoreEntries Read(std::string_view id) const override;
  void Drop(std::string_view id) override;

  std::filesystem::path FileOf(std::string_view id) const;
  // Every entry of a store file nobody holds, read over a read-only connection of its own.
  static StoreEntries ReadEntries(const std::filesystem::path& file);

 private:
  const KeyValueStore& store_;
  std::filesystem::path saveFile_;
};

}  // namespace stall

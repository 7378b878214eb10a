// Backups held in memory beside an in-memory or mirrored store: for tests, the simulator and the
// browser's mirror (which also writes them to IndexedDB). Lost with the process.
#pragma once

#include <string_view>
#include <vector>

#include "engine/store/SaveBackups.h"

namespace stall {

class KeyValueStore;

class MemoryBackups : public SaveBackups {
 public:
  // The store whose committed entries Take copies; its owner sets it before handing this out.
  void SetSource(const KeyValueStore* source) { source_ = source; }

  std::vector<SaveBackupInfo> List() const override;
  SaveBackupInfo Take(std::string_view why) override;
  StoreEntries Read(std::string_view id) const override;
  void Drop(std::string_view id) override;

  // Puts a backup read from elsewhere (the browser's copies at start) in its place by id.
  void Restore(const SaveBackupInfo& info, StoreEntries entries);

 private:
  struct Kept {
    SaveBackupInfo info;
    StoreEntries entries;
  };
  const Kept* Find(std::string_view id) const;

  const KeyValueStore* source_ = nullptr;
  // Oldest first.
  std::vector<Kept> kept_;
};

}  // namespace stall

// The browser save's backups: held in memory for the game, each also written to IndexedDB as a
// save-file text (files.js), and read back from there before the game starts.
#pragma once

#include <string_view>
#include <vector>

#include "engine/store/MemoryBackups.h"
#include "engine/store/SaveBackups.h"

namespace stall {

class KeyValueStore;

class WebBackups : public SaveBackups {
 public:
  // Reads the backups the page loaded; one that does not read as a save file is logged and left.
  void Load();
  void SetSource(const KeyValueStore* source) { memory_.SetSource(source); }

  std::vector<SaveBackupInfo> List() const override { return memory_.List(); }
  SaveBackupInfo Take(std::string_view why) override;
  StoreEntries Read(std::string_view id) const override { return memory_.Read(id); }
  void Drop(std::string_view id) override;

 private:
  MemoryBackups memory_;
};

}  // namespace stall

// Export and import of the whole save as a save file (engine/store/SaveText.h): the same file on
// every backend. Import reads and checks everything before it touches the save, keeps the current
// save as a backup, then replaces it in one transaction: a bad file changes nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreEntry.h"
#include "save/SaveCheck.h"
#include "save/SaveLimits.h"

namespace stall {

class SaveTransfer {
 public:
  // Written into every exported file; informative (the format version decides what can be read).
  static constexpr std::string_view kGameVersion = "1.0.0";

  struct Incoming {
    StoreEntries entries;
    SaveSummary summary;
    std::string gameVersion;
    std::string taken;
  };

  // The save as last committed, as the text of a save file (without the damaged-save notice's mark).
  static std::string Export(const KeyValueStore& store);
  // "stallstream-save-<UTC YYYYMMDD-HHMMSS>.txt" for a file exported now.
  static std::string ExportFileName();
  // Reads and checks a save file without touching any save. Throws SaveTextError or SaveCheckError
  // (both std::runtime_error) with a message that names the line or key.
  static Incoming Inspect(std::string_view text, const SaveLimits& limits);
  // Keeps the current save as a backup (why), then makes the store hold exactly these entries.
  // A backup that cannot be taken stops the import (StoreError) with the save untouched.
  static void Replace(KeyValueStore& store, const StoreEntries& entries, std::string_view why);

  SaveTransfer() = delete;
};

}  // namespace stall

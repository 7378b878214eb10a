// Which backups of the save are kept: one at each stage change and each new playthrough, one at
// each session's start (the last few only), one before an import or a restore; the oldest dropped
// past a small limit. A backup equal to the newest one, or of a save with nothing in it, is not
// taken. Keeping a backup never stops the game: failures go to the log.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveBackups.h"
#include "save/SaveCheck.h"
#include "save/SaveLimits.h"

namespace stall {

class SaveBackupKeeper {
 public:
  static constexpr std::string_view WHY_STAGE = "stage";
  static constexpr std::string_view WHY_PLAYTHROUGH = "playthrough";
  static constexpr std::string_view WHY_SESSION = "session";
  static constexpr std::string_view WHY_IMPORT = "import";
  static constexpr std::string_view WHY_RESTORE = "restore";
  static constexpr std::size_t kMaxBackups = 10;
  static constexpr std::size_t kMaxSessionBackups = 3;

  struct Listed {
    SaveBackupInfo info;
    SaveSummary summary;
  };

  // Takes a backup of the save as last committed unless there is nothing new to keep; the
  // backup's info, or nothing when none was taken (also when the store keeps no backups).
  static std::optional<SaveBackupInfo> Keep(KeyValueStore& store, std::string_view why);
  // Drops the oldest backups past the limits.
  static void DropPastLimits(KeyValueStore& store);
  // Newest first, each with what it holds; a backup that cannot be read is left out (and logged).
  static std::vector<Listed> List(KeyValueStore& store);
  // The newest backup that reads and fits this game, for a damaged save's fresh start.
  static std::optional<Listed> NewestGood(KeyValueStore& store, const SaveLimits& limits);
  // Checks the backup, keeps the current save as another backup, then puts the backup in its place.
  // Throws (StoreError, SaveCheckError) with the save unchanged when the backup is gone or bad.
  static void Restore(KeyValueStore& store, std::string_view id, const SaveLimits& limits);

  SaveBackupKeeper() = delete;
};

}  // namespace stall

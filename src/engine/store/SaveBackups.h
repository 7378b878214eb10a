// The rolling backups a save store keeps of itself: whole copies of the save as last committed,
// each under an id that sorts by the moment it was taken. Which ones to keep is the game's choice;
// this only takes, lists, reads and drops them. Never changes the save itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreEntry.h"

namespace stall {

struct SaveBackupInfo {
  // "<UTC YYYYMMDDTHHMMSSZ>-<nn>-<why>": sorts in the order taken (nn counts within a second).
  std::string id;
  // Local time "YYYY-MM-DD HH:MM".
  std::string when;
  // A word of the game's ("stage", "playthrough", "session", "import", "restore").
  std::string why;
};

class SaveBackups {
 public:
  virtual ~SaveBackups() = default;

  // Newest first.
  virtual std::vector<SaveBackupInfo> List() const = 0;
  // Copies the save as last committed; never half-written (a failed copy leaves no backup).
  // Throws StoreError when it cannot.
  virtual SaveBackupInfo Take(std::string_view why) = 0;
  // The entries of one backup; throws StoreError naming the id when it is gone or unreadable.
  virtual StoreEntries Read(std::string_view id) const = 0;
  // Dropping an absent id does nothing.
  virtual void Drop(std::string_view id) = 0;
};

// The info an id spells, or nothing when it is not a backup id.
std::optional<SaveBackupInfo> BackupInfoFromId(std::string_view id);
// The id and time text for a backup taken now, numbered past any taken in the same second; throws
// StoreError past 99 in one second.
SaveBackupInfo NewBackupInfo(std::string_view why, const std::vector<SaveBackupInfo>& taken);

}  // namespace stall

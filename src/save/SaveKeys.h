// Every key the game keeps in its save, once: its type, its range, who owns it and which starts
// keep it. The import and backup checks, the export, the playthrough starts and the damaged-save
// check read it; a key the game writes must be here, or every import and backup holding it is
// refused. docs/save-files.md shows it (`stallstream-sim save-keys` prints the table).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreEntry.h"
#include "save/SaveLimits.h"

namespace stall {

// Whose rules write the key.
enum class SaveKeyOwner { Economy, Progress, Switch, Statistics, Device };

// Where a range's top comes from: the tables (through SaveLimits) or nowhere.
enum class SaveBound { None, Stage, MainLevel, GemLevel, MukbangLevel, GameNth, Guest };

// What replaces the save: a new playthrough, a start from nothing, an import or restore.
enum class SaveStart { NewPlaythrough, FromNothing, Import };

struct SaveKey {
  std::string_view name;  // the whole key, or its prefix when pattern
  StoreValueType type;
  SaveKeyOwner owner;
  std::int64_t min = 0;
  SaveBound max = SaveBound::None;
  bool pattern = false;
  // What follows a prefix: any id (None), or a number from 1 to that bound.
  SaveBound number = SaveBound::None;
  // The starts whose wipe this key outlives (SaveKeys::kBy... bits).
  unsigned keptBy = 0;
};

class SaveKeys {
 public:
  static constexpr unsigned kByNewPlaythrough = 1u << static_cast<unsigned>(SaveStart::NewPlaythrough);
  static constexpr unsigned kByFromNothing = 1u << static_cast<unsigned>(SaveStart::FromNothing);
  static constexpr unsigned kByImport = 1u << static_cast<unsigned>(SaveStart::Import);

  static std::span<const SaveKey> All();
  // The rule of a stored key: an exact key first, else the longest matching prefix; null when none.
  static const SaveKey* Find(std::string_view key);
  // A start keeps the device's value of this key through its wipe (an import: in place of the file's).
  static bool KeptOver(SaveStart start, const SaveKey& key) {
    return (key.keptBy & (1u << static_cast<unsigned>(start))) != 0;
  }
  // An export carries it: the device's own keys stay on the device.
  static bool Exported(const SaveKey& key) { return key.owner != SaveKeyOwner::Device; }

  // The entries of a save that a start keeps, in their order.
  static StoreEntries KeptOver(SaveStart start, const StoreEntries& entries);
  // The entries an export carries.
  static StoreEntries Exported(const StoreEntries& entries);
  // The save holds something of the player's: a key that is not the device's own (or is unknown).
  static bool HoldsProgress(const StoreEntries& entries);
  static bool HoldsProgress(const std::vector<std::string>& keys);

  // The top of a bound; number is the id after a prefix (the stage of a main level).
  static std::int64_t Upper(SaveBound bound, const SaveLimits& limits, std::int64_t number);

  // The registry as the Markdown table of docs/save-files.md.
  static std::string MarkdownTable();
  static std::string_view OwnerName(SaveKeyOwner owner);

  SaveKeys() = delete;
};

}  // namespace stall

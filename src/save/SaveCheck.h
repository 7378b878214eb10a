// What an imported save must be before it may replace the player's: every key one this game keeps,
// of the type the game reads it as, and within the tables' ranges. Also reads the three numbers
// the player is shown before saying yes. The rules of each key are those of save/SaveKeys.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/store/StoreEntry.h"
#include "save/SaveLimits.h"

namespace stall {

// A save that does not fit this game; the message names the key and what it should hold.
class SaveCheckError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a save holds, for the question and the backup list (absent keys read as their defaults).
struct SaveSummary {
  std::int32_t gameNth = 1;
  std::int32_t stageId = 1;
  std::int64_t money = 0;
};

class SaveCheck {
 public:
  // Throws SaveCheckError at the first entry that does not fit, or when there is no entry at all.
  static void Check(const StoreEntries& entries, const SaveLimits& limits);
  static SaveSummary Summarize(const StoreEntries& entries);

  SaveCheck() = delete;
};

}  // namespace stall

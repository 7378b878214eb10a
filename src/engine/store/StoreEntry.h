// One entry of a save as it is stored: key, type and value bits (a bool is 0 or 1, an int32 its value).
// The common currency of exports, imports and backups; knows nothing of the game's keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/StoreValueType.h"

namespace stall {

struct StoreEntry {
  std::string key;
  StoreValueType type = StoreValueType::Long;
  std::int64_t bits = 0;

  bool operator==(const StoreEntry&) const = default;
};

using StoreEntries = std::vector<StoreEntry>;

class KeyValueStore;

// Writes every entry into the store (types as given); the caller scopes the transaction.
void WriteEntries(KeyValueStore& store, const StoreEntries& entries);

}  // namespace stall

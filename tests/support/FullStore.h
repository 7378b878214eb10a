// A save file with no room left, held by SQLite's max_page_count: a write that adds a key is
// refused, an overwrite of the same size still fits.
#pragma once

#include <random>
#include <string>
#include <string_view>

#include "engine/store/SqliteStore.h"

namespace stall::testing {

// Fills every page the save may have until no entry, long or short, fits anywhere in its table.
// The caller caps the pages first (SqliteStore::SetMaxPageCount).
inline void FillToTheBrim(SqliteStore& store, std::string_view keyPrefix = "") {
  std::mt19937 random(7);
  for (const int length : {24, 3}) {
    for (int failuresInARow = 0, n = 0; failuresInARow < 150; ++n) {
      std::string key(keyPrefix);
      for (int i = 0; i < length; ++i) key.push_back(static_cast<char>('a' + random() % 26));
      try {
        store.SetLong(key, n);
        failuresInARow = 0;
      } catch (const StoreError&) {
        ++failuresInARow;
      }
    }
  }
}

}  // namespace stall::testing

/*
 * Copies a store's contents out as typed entries and writes such entries back, using only the
 * public interface.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/store/StoreEntry.h"

namespace stall {

StoreEntries KeyValueStore::CommittedEntries() const {
  const auto keys = ListKeys();
  if (!keys) throw StoreError("this save cannot list its keys, so it cannot be copied");
  StoreEntries entries;
  entries.reserve(keys->size());
  // The interface has no type query: each key is read as int64, then int32, then bool.
  for (const std::string& key : *keys) {
    StoreEntry entry{key, StoreValueType::Long, 0};
    try {
      // Only a type mismatch leads to the next type; any other StoreError ends the copy. Smaller
      // types are widened into bits, and a bool becomes 0 or 1.
      entry.bits = GetLong(key);
    } catch (const StoreTypeError&) {
      try {
        entry.type = StoreValueType::Int;
        entry.bits = GetInt(key);
      } catch (const StoreTypeError&) {
        entry.type = StoreValueType::Bool;
        entry.bits = GetBool(key) ? 1 : 0;
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Opens no transaction, so the caller must hold one for all-or-nothing writing. Keys not in
// entries are left as they are.
void WriteEntries(KeyValueStore& store, const StoreEntries& entries) {
  for (const StoreEntry& entry : entries) {
    switch (entry.type) {
      case StoreValueType::Long: store.SetLong(entry.key, entry.bits); break;
      case StoreValueType::Int: store.SetInt(entry.key, static_cast<std::int32_t>(entry.bits)); break;
      case StoreValueType::Bool: store.SetBool(entry.key, entry.bits != 0); break;
    }
  }
}

}  // namespace stall

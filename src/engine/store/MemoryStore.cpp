/*
 * Holds typed entries in a sorted map and gives transactions by copying the whole map. The typed
 * getters go through Get, which checks the stored type, and the setters through Set, which refuses
 * writes after an inner rollback. The first Begin fills snapshot_, depth_ counts the nested
 * scopes, and rolledBack_ stays set from an inner rollback until the outermost scope ends.
 */
#include "engine/store/MemoryStore.h"

#include <utility>

namespace stall {

bool MemoryStore::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int64_t MemoryStore::GetLong(std::string_view key) const {
  return Get(key, StoreValueType::Long);
}

std::int32_t MemoryStore::GetInt(std::string_view key) const {
  // Only SetInt writes this type, so the value always fits.
  return static_cast<std::int32_t>(Get(key, StoreValueType::Int));
}

bool MemoryStore::GetBool(std::string_view key) const {
  return Get(key, StoreValueType::Bool) != 0;
}

void MemoryStore::SetLong(std::string_view key, std::int64_t value) {
  Set(key, StoreValueType::Long, value);
}

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
  Set(key, StoreValueType::Int, value);
}

void MemoryStore::SetBool(std::string_view key, bool value) {
  Set(key, StoreValueType::Bool, value ? 1 : 0);
}

std::optional<std::vector<std::string>> MemoryStore::ListKeys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void MemoryStore::Delete(std::string_view key) {
  CheckWritable();
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryStore::BeginTransaction() {
  if (depth_ == 0) {
    snapshot_ = values_;
    rolledBack_ = false;
  }
  ++depth_;
}

void MemoryStore::CommitTransaction() {
  if (depth_ == 0) throw StoreError("memory store: commit without an open transaction");
  // Inner commits settle nothing, not even after a rollback; only the outermost one drops the
  // snapshot or throws.
  if (--depth_ > 0) return;
  snapshot_.clear();
  if (rolledBack_) {
    // Cleared before the throw, so the store takes writes again once the caller has the error.
    rolledBack_ = false;
    throw StoreError("memory store: an inner transaction rolled back, so nothing was committed");
  }
}

void MemoryStore::RollbackTransaction() {
  if (depth_ == 0) return;
  // A second rollback must not restore again: the first one moved snapshot_ out, so doing it would
  // empty the store.
  if (!rolledBack_) values_ = std::move(snapshot_);
  snapshot_.clear();
  // Depth 2 becomes 1 and sets the flag for the enclosing scope; depth 1 becomes 0 and clears it.
  rolledBack_ = --depth_ > 0;
}

std::int64_t MemoryStore::Get(std::string_view key, StoreValueType type) const {
  auto it = values_.find(key);
  if (it == values_.end()) throw StoreError("memory store: " + StoreKeyMissingMessage(key));
  if (it->second.type != type) {
    throw StoreTypeError("memory store: " +
                         StoreTypeMismatchMessage(key, StoreValueTypeName(it->second.type), type));
  }
  return it->second.bits;
}

void MemoryStore::Set(std::string_view key, StoreValueType type, std::int64_t bits) {
  CheckWritable();
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = {type, bits};
  } else {
    values_.emplace(std::string(key), Value{type, bits});
  }
}

void MemoryStore::CheckWritable() const {
  if (rolledBack_) {
    throw StoreError("memory store: write refused, the open transaction was already rolled back");
  }
}

StoreEntries MemoryStore::CommittedEntries() const {
  // After a rollback values_ already holds the committed state and snapshot_ is empty, hence the
  // flag test.
  const Map& committed = depth_ > 0 && !rolledBack_ ? snapshot_ : values_;
  StoreEntries entries;
  entries.reserve(committed.size());
  for (const auto& [key, value] : committed) entries.push_back({key, value.type, value.bits});
  return entries;
}

SaveBackups* MemoryStore::Backups() {
  backups_.SetSource(this);
  return &backups_;
}

}  // namespace stall

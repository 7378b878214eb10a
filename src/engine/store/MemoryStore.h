// An in-memory KeyValueStore: for tests and tools where the store itself is not under test.
// Keeps nothing across runs. Must behave exactly like the file store (types, errors, transactions).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryBackups.h"
#include "engine/store/StoreValueType.h"

namespace stall {

class MemoryStore : public KeyValueStore {
 public:
  bool Has(std::string_view key) const override;
  std::int64_t GetLong(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key) const override;
  bool GetBool(std::string_view key) const override;
  void SetLong(std::string_view key, std::int64_t value) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetBool(std::string_view key, bool value) override;
  // Every key in byte order (the same order as the file store).
  std::optional<std::vector<std::string>> ListKeys() const override;
  // Deleting an absent key does nothing.
  void Delete(std::string_view key) override;

  // The outermost Begin keeps a snapshot; Rollback at any depth restores it, and the
  // enclosing scopes then refuse writes and their Commit throws (nothing was kept).
  void BeginTransaction() override;
  void CommitTransaction() override;
  // Never throws (it runs while errors unwind); without an open transaction it does nothing.
  void RollbackTransaction() override;

  // The snapshot while a transaction is open, else every entry.
  StoreEntries CommittedEntries() const override;
  // Backups in memory, lost with this store.
  SaveBackups* Backups() override;

 private:
  struct Value {
    StoreValueType type;
    std::int64_t bits;
  };
  using Map = std::map<std::string, Value, std::less<>>;

  std::int64_t Get(std::string_view key, StoreValueType type) const;
  void Set(std::string_view key, StoreValueType type, std::int64_t bits);
  void CheckWritable() const;

  Map values_;
  Map snapshot_;
  int depth_ = 0;
  bool rolledBack_ = false;
  MemoryBackups backups_;
};

}  // namespace stall

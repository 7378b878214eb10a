// The save store seen by the game: typed int64, int32 and bool values under text keys.
// Each Set is durable when it returns, unless a Transaction is open; then all of it lands at Commit.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreEntry.h"

namespace stall {

class SaveBackups;
class SaveFileExchange;

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key read under another type than it holds: the entry is readable, only not as asked.
class StoreTypeError : public StoreError {
 public:
  using StoreError::StoreError;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool Has(std::string_view key) const = 0;
  // Reading an absent key, or a key under another type, throws StoreError naming the key.
  virtual std::int64_t GetLong(std::string_view key) const = 0;
  virtual std::int32_t GetInt(std::string_view key) const = 0;
  virtual bool GetBool(std::string_view key) const = 0;
  virtual void SetLong(std::string_view key, std::int64_t value) = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetBool(std::string_view key, bool value) = 0;
  // Every key, or nothing when the store cannot list its keys.
  virtual std::optional<std::vector<std::string>> ListKeys() const = 0;
  virtual void Delete(std::string_view key) = 0;

  // Keeps a copy of every entry where the player can find it, before something empties the store;
  // returns where it went, or nothing when this store keeps no copies.
  virtual std::optional<std::string> KeepCopy() { return std::nullopt; }

  // Every entry as last committed, in key order: writes of a transaction still open are not in it.
  // Throws StoreError when the store cannot list its keys.
  virtual StoreEntries CommittedEntries() const;
  // The rolling backups kept with this save, or nullptr when this store keeps none.
  virtual SaveBackups* Backups() { return nullptr; }
  // Where the player's save files of this save go and come from, or nullptr when there is nowhere.
  virtual SaveFileExchange* Files() { return nullptr; }

  // Nested calls count; only the outermost Commit writes. Rollback undoes the whole scope.
  virtual void BeginTransaction() = 0;
  virtual void CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;
};

// Opens a transaction; commits with Commit(), rolls back if left without it (an error unwinding).
class StoreTransaction {
 public:
  explicit StoreTransaction(KeyValueStore& store) : store_(&store) { store_->BeginTransaction(); }
  ~StoreTransaction() {
    if (store_) store_->RollbackTransaction();
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  void Commit() {
    if (!store_) return;
    KeyValueStore* store = store_;
    store_ = nullptr;
    store->CommitTransaction();
  }

 private:
  KeyValueStore* store_;
};

}  // namespace stall

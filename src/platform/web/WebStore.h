// The save store in the browser: an in-memory mirror of the IndexedDB save, read in full before
// the game starts. Every write outside a transaction, and every transaction at its outermost
// commit, goes to IndexedDB as one IndexedDB transaction, in order. A save that cannot be written
// stops the game and tells the player until it is written (js/store.js), so the mirror is never
// ahead of IndexedDB while the game runs. Must not batch across operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreValueType.h"
#include "platform/web/WebBackups.h"
#include "platform/web/WebSaveExchange.h"

namespace stall {

class WebStore : public KeyValueStore {
 public:
  // Takes the save the page read before main(); unreadable entries are logged by key and left
  // in IndexedDB untouched.
  static std::unique_ptr<WebStore> Load();
  // False when the browser gave no storage at all (the player has been told on the page).
  bool Available() const { return available_; }

  bool Has(std::string_view key) const override { return mirror_.Has(key); }
  std::int64_t GetLong(std::string_view key) const override { return mirror_.GetLong(key); }
  std::int32_t GetInt(std::string_view key) const override { return mirror_.GetInt(key); }
  bool GetBool(std::string_view key) const override { return mirror_.GetBool(key); }
  void SetLong(std::string_view key, std::int64_t value) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetBool(std::string_view key, bool value) override;
  std::optional<std::vector<std::string>> ListKeys() const override { return mirror_.ListKeys(); }
  void Delete(std::string_view key) override;

  void BeginTransaction() override;
  // The outermost commit writes the whole scope as one IndexedDB transaction.
  void CommitTransaction() override;
  void RollbackTransaction() override;

  StoreEntries CommittedEntries() const override { return mirror_.CommittedEntries(); }
  // Copies in IndexedDB beside the save.
  SaveBackups* Backups() override;
  // Downloads, the share sheet and the file picker.
  SaveFileExchange* Files() override { return &files_; }

  // Reads one saved entry as the page keeps it (type code and decimal text); false when unreadable.
  static bool ParseEntry(StoreValueType type, const std::string& text, std::int64_t& bits);

 private:
  struct Op {
    std::string key;
    StoreValueType type = StoreValueType::Long;
    std::int64_t bits = 0;
    bool erase = false;
  };
  WebStore() = default;
  void Write(std::string_view key, StoreValueType type, std::int64_t bits, bool erase);
  void Stage(std::string_view key, StoreValueType type, std::int64_t bits, bool erase);

  MemoryStore mirror_;
  WebBackups backups_;
  WebSaveExchange files_;
  std::vector<Op> pending_;
  std::string keyScratch_;
  int depth_ = 0;
  bool available_ = true;
};

}  // namespace stall

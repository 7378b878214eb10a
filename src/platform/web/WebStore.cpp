/*
 * Answers reads from memory and passes writes on to the page through the stall_store functions.
 * Load fills the mirror from a JSON snapshot. Each setter, and Delete, changes the mirror first
 * and then calls Write, which either stages and commits the change at once or, inside a
 * transaction, queues it in pending_. The outermost CommitTransaction replays that queue through
 * Stage and finishes with a single stall_store_commit, so depth_ has to follow the mirror's own
 * transaction nesting.
 */
#include "platform/web/WebStore.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

extern "C" {
// The caller owns the returned text and releases it with free; null means there is nothing to
// load.
char* stall_store_snapshot();
int stall_store_available();
void stall_store_stage_put(const char* key, int type, const char* value);
void stall_store_stage_delete(const char* key);
void stall_store_commit();
}

namespace stall {

bool WebStore::ParseEntry(StoreValueType type, const std::string& text, std::int64_t& bits) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 with the pointer
  // short of the end and is refused here. bits stays untouched on every false return.
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return false;
  switch (type) {
    case StoreValueType::Long: break;
    case StoreValueType::Int:
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return false;
      }
      break;
    case StoreValueType::Bool:
      if (value != 0 && value != 1) return false;
      break;
    default: return false;
  }
  bits = value;
  return true;
}

std::unique_ptr<WebStore> WebStore::Load() {
  std::unique_ptr<WebStore> store(new WebStore());
  store->available_ = stall_store_available() != 0;
  store->backups_.Load();
  std::unique_ptr<char, decltype(&std::free)> text(stall_store_snapshot(), &std::free);
  if (!text) return store;
  // With exceptions turned off, broken JSON gives a discarded value, which fails the array check
  // below instead of throwing.
  const nlohmann::json entries = nlohmann::json::parse(text.get(), nullptr, false);
  if (!entries.is_array()) {
    Log::Error("web store: the saved entries could not be read; starting from an empty mirror");
    return store;
  }
  for (const auto& entry : entries) {
    if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_number_integer() ||
        !entry[2].is_string()) {
      Log::Error("web store: a saved entry is malformed (" + entry.dump() + "); left as it is");
      continue;
    }
    const std::string key = entry[0].get<std::string>();
    const auto type = static_cast<StoreValueType>(entry[1].get<int>());
    std::int64_t bits = 0;
    if (!ParseEntry(type, entry[2].get<std::string>(), bits)) {
      Log::Error("web store: key \"" + key + "\" holds an unreadable value \"" + entry[2].get<std::string>() +
                 "\" (type code " + std::to_string(entry[1].get<int>()) + "); left as it is");
      continue;
    }
    // ParseEntry has already refused other type codes and numbers outside the type's range, so the
    // narrowing to 32 bits loses nothing.
    switch (type) {
      case StoreValueType::Long: store->mirror_.SetLong(key, bits); break;
      case StoreValueType::Int: store->mirror_.SetInt(key, static_cast<std::int32_t>(bits)); break;
      case StoreValueType::Bool: store->mirror_.SetBool(key, bits != 0); break;
    }
  }
  return store;
}

SaveBackups* WebStore::Backups() {
  backups_.SetSource(this);
  return &backups_;
}

void WebStore::SetLong(std::string_view key, std::int64_t value) {
  mirror_.SetLong(key, value);
  Write(key, StoreValueType::Long, value, false);
}

void WebStore::SetInt(std::string_view key, std::int32_t value) {
  mirror_.SetInt(key, value);
  Write(key, StoreValueType::Int, value, false);
}

void WebStore::SetBool(std::string_view key, bool value) {
  mirror_.SetBool(key, value);
  Write(key, StoreValueType::Bool, value ? 1 : 0, false);
}

void WebStore::Delete(std::string_view key) {
  mirror_.Delete(key);
  Write(key, StoreValueType::Long, 0, true);
}

void WebStore::Write(std::string_view key, StoreValueType type, std::int64_t bits, bool erase) {
  if (depth_ > 0) {
    // The key is copied because the caller's view may be gone by the time the outermost commit
    // replays the queue.
    pending_.push_back({std::string(key), type, bits, erase});
    return;
  }
  Stage(key, type, bits, erase);
  stall_store_commit();
}

void WebStore::Stage(std::string_view key, StoreValueType type, std::int64_t bits, bool erase) {
  // A string_view need not end in a zero byte, but the C functions take a plain char pointer, so
  // the key is copied into a reused string first.
  keyScratch_.assign(key);
  if (erase) {
    stall_store_stage_delete(keyScratch_.c_str());
    return;
  }
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, and the last byte is kept
  // back for the terminator.
  char value[24];
  const auto result = std::to_chars(value, value + sizeof value - 1, bits);
  *result.ptr = '\0';
  stall_store_stage_put(keyScratch_.c_str(), static_cast<int>(type), value);
}

void WebStore::BeginTransaction() {
  mirror_.BeginTransaction();
  ++depth_;
}

void WebStore::CommitTransaction() {
  if (depth_ == 0) throw StoreError("web store: commit without an open transaction");
  // Lowered before the mirror commits, so the scope counts as closed even when that throws.
  --depth_;
  try {
    mirror_.CommitTransaction();
  } catch (...) {
    if (depth_ == 0) pending_.clear();
    throw;
  }
  if (depth_ > 0) return;
  // Replayed in call order, so for a key written twice the later value is staged last.
  for (const Op& op : pending_) Stage(op.key, op.type, op.bits, op.erase);
  pending_.clear();
  stall_store_commit();
}

void WebStore::RollbackTransaction() {
  if (depth_ == 0) return;
  mirror_.RollbackTransaction();
  --depth_;
  // Everything staged belongs to the outermost scope, which is now undone.
  pending_.clear();
}

}  // namespace stall

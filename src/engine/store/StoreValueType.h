// The three value types a KeyValueStore keeps, and their names for error messages.
// Shared by the store implementations only; the game never sees these codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace stall {

// The numbers are written to save files: never renumber them.
enum class StoreValueType : std::int32_t { Long = 1, Int = 2, Bool = 3 };

// "int64", "int32", "bool", or "unknown" for a code no store writes.
constexpr std::string_view StoreValueTypeName(StoreValueType type) {
  switch (type) {
    case StoreValueType::Long: return "int64";
    case StoreValueType::Int: return "int32";
    case StoreValueType::Bool: return "bool";
  }
  return "unknown";
}

// The message for a read under the wrong type: names the key and both types.
inline std::string StoreTypeMismatchMessage(std::string_view key, std::string_view stored,
                                            StoreValueType requested) {
  std::string text = "key \"";
  text.append(key).append("\" holds ").append(stored).append(", read as ");
  text.append(StoreValueTypeName(requested));
  return text;
}

// The message for a read of an absent key.
inline std::string StoreKeyMissingMessage(std::string_view key) {
  std::string text = "key \"";
  text.append(key).append("\" not found");
  return text;
}

}  // namespace stall

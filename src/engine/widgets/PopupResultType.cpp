/*
 * Converts popup answers to and from their names through one table, where a name's position is its
 * enum value.
 */
#include "engine/widgets/PopupResultType.h"

#include <array>
#include <cstddef>

namespace stall {

namespace {

// The order must follow the enum: "Option01" sits at index 3 because Option01 is 3.
constexpr std::array<std::string_view, 13> kNames = {"None",     "Yes",      "No",       "Option01", "Option02",
                                                     "Option03", "Option04", "Option05", "Option06", "Option07",
                                                     "Option08", "Option09", "Option10"};

}  // namespace

std::optional<PopupResultType> ParsePopupResultType(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<PopupResultType>(i);
  }
  return std::nullopt;
}

std::string_view PopupResultTypeName(PopupResultType type) {
  // A negative value turns into a huge index here, so the single upper bound check rejects it too.
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

}  // namespace stall

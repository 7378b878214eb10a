// The answers a popup can report, with their names as layouts and scripts spell them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stall {

enum class PopupResultType : std::int32_t {
  None = 0,
  Yes = 1,
  No = 2,
  Option01 = 3,
  Option02 = 4,
  Option03 = 5,
  Option04 = 6,
  Option05 = 7,
  Option06 = 8,
  Option07 = 9,
  Option08 = 10,
  Option09 = 11,
  Option10 = 12,
};

// "Yes", "Option03" ...; nothing for an unknown name (case matters).
std::optional<PopupResultType> ParsePopupResultType(std::string_view name);
// The name of a result type.
std::string_view PopupResultTypeName(PopupResultType type);

}  // namespace stall

// A 32-bit integer argument of a scene action: levels, stage ids, seconds. Out-of-range values are
// refused rather than cut down, so a script's typo cannot turn into a different stage.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/ActionRegistry.h"

namespace stall {

// Throws ActionError naming the action and position when the argument is missing or outside int32.
inline std::int32_t Int32Arg(const ActionArgs& args, std::size_t index, std::string_view action) {
  const std::int64_t value = ActionRegistry::IntArg(args, index, action);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw ActionError(std::string(action) + ": argument " + std::to_string(index + 1) + " (" + std::to_string(value) +
                      ") does not fit a 32-bit integer");
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace stall

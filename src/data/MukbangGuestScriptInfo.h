// The five lines each guest says during a broadcast, with the second and the pose of each.
// The guest of level n uses position n - 1. Records never change once loaded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace stall {

class MukbangGuestScriptInfo {
 public:
  static constexpr std::array<std::int32_t, 5> MESSAGE_START_TIMES = {0, 3, 6, 8, 13};
  static constexpr std::array<std::string_view, 5> SCRIPT_ACTIONS = {"ClickUp", "ClickDown", "ClickUp", "ClickDown",
                                                                     "ClickUp"};

  std::int32_t level = 0;
  // Five lines in order; an empty cell stays an absent line.
  std::vector<std::optional<std::string>> messages;

  // Every row in order; an empty table gives an empty list. Throws TableError for a row whose
  // "Time(sec)" is absent or not "level_" followed by a number.
  static std::vector<MukbangGuestScriptInfo> Load(const Resources& resources);
};

}  // namespace stall

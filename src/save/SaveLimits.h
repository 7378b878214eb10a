// The ranges a saved value may take, read from the tables: an imported save must fit this game.
// Plain numbers, so the check itself needs no tables (tests give their own).
#pragma once

#include <cstdint>

#include "engine/Resources.h"

namespace stall {

struct SaveLimits {
  std::int32_t maxStageId = 6;
  // The top level of Json/Player_level_cost (main, gem-luck and mukbang levels alike).
  std::int32_t maxLevel = 0;
  // The last playthrough of Json/Next_game_cost.
  std::int32_t maxGameNth = 1;
  // The top guest of Json/Guest_cost.
  std::int32_t maxGuestLevel = 0;

  // Throws TableError when a table is missing or malformed.
  static SaveLimits FromTables(const Resources& resources);
};

}  // namespace stall

// The ranges a saved value may take, read from the tables: an imported save must fit this game.
// Plain numbers, read once per check; the rules they bound are in save/SaveKeys.
#pragma once

#include <array>
#include <cstdint>

#include "data/StageInfo.h"
#include "engine/Resources.h"

namespace stall {

struct SaveLimits {
  std::int32_t maxStageId = StageInfo::STAGE_COUNT;
  // Each stage's top main level (stage 1 first): main levels stop where the stage's percents do.
  std::array<std::int32_t, StageInfo::STAGE_COUNT> maxMainLevel{};
  std::int32_t maxGemLevel = 0;
  std::int32_t maxMukbangLevel = 0;
  // The last playthrough of Json/Next_game_cost.
  std::int32_t maxGameNth = 1;
  // The top guest of Json/Guest_cost.
  std::int32_t maxGuestLevel = 0;

  // The top main level of a stage; 0 outside 1 to STAGE_COUNT.
  std::int32_t MaxMainLevel(std::int64_t stageId) const {
    if (stageId < 1 || stageId > StageInfo::STAGE_COUNT) return 0;
    return maxMainLevel[static_cast<std::size_t>(stageId - 1)];
  }
  // Throws TableError when a table is missing or malformed.
  static SaveLimits FromTables(const Resources& resources);
};

}  // namespace stall

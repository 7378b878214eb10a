#include "save/SaveLimits.h"

#include <algorithm>

#include "data/GemLevelInfo.h"
#include "data/GuestCostTable.h"
#include "data/MukbangLevelInfo.h"
#include "data/NextGameCostTable.h"
#include "data/PlayerLevelInfo.h"
#include "data/PlayerLevelTable.h"
#include "data/Utils.h"

namespace stall {

namespace {

// A cell that is not a number leaves the largest as it was.
std::int32_t Larger(std::int32_t largest, const TableData::Cell& cell) {
  return Utils::IsNumeric(cell) ? std::max(largest, Utils::ConvertToInt(cell)) : largest;
}

}  // namespace

SaveLimits SaveLimits::FromTables(const Resources& resources) {
  SaveLimits limits;
  // The levels' tops by the loaders' own rules: the table runs past the last main level.
  const PlayerLevelTable levels = PlayerLevelTable::Load(resources);
  for (std::int32_t stage = 1; stage <= StageInfo::STAGE_COUNT; ++stage) {
    limits.maxMainLevel[static_cast<std::size_t>(stage - 1)] = PlayerLevelInfo::TopLevel(levels, stage);
  }
  limits.maxGemLevel = GemLevelInfo::TopLevel(levels);
  limits.maxMukbangLevel = MukbangLevelInfo::TopLevel(levels);
  for (const auto& row : NextGameCostTable::Load(resources).data) limits.maxGameNth = Larger(limits.maxGameNth, row.game);
  for (const auto& row : GuestCostTable::Load(resources).data) {
    limits.maxGuestLevel = Larger(limits.maxGuestLevel, row.guestLevel);
  }
  return limits;
}

}  // namespace stall

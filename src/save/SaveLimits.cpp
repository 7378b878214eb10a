/*
 * Turns the game's tables into the ranges an import is checked against: the largest number in a
 * column becomes the limit, so a longer table raises it with no change here.
 */
#include "save/SaveLimits.h"

#include <algorithm>

#include "core/GameConst.h"
#include "data/GuestCostTable.h"
#include "data/NextGameCostTable.h"
#include "data/PlayerLevelTable.h"
#include "data/Utils.h"

namespace stall {

namespace {

// A cell that is not a number leaves the largest as it was.
std::int32_t Larger(std::int32_t largest, const TableData::Cell& cell) {
  return Utils::IsNumeric(cell) ? std::max(largest, Utils::ConvertToInt(cell)) : largest;
}

}  // namespace

// The fields' defaults act as floors: a table without numeric cells leaves maxLevel at 0 and
// maxGameNth at 1. Rows 3, 10, 7 give 10 in any order.
SaveLimits SaveLimits::FromTables(const Resources& resources) {
  SaveLimits limits;
  limits.maxStageId = GameConst::MAX_STAGE_ID;
  for (const auto& row : PlayerLevelTable::Load(resources).data) limits.maxLevel = Larger(limits.maxLevel, row.level);
  for (const auto& row : NextGameCostTable::Load(resources).data) limits.maxGameNth = Larger(limits.maxGameNth, row.game);
  for (const auto& row : GuestCostTable::Load(resources).data) {
    limits.maxGuestLevel = Larger(limits.maxGuestLevel, row.guestLevel);
  }
  return limits;
}

}  // namespace stall

#include "data/StageInfo.h"

#include <string>

#include "core/GameConst.h"
#include "data/StMissionCostTable.h"
#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {

StageInfo StageInfo::Load(const Resources& resources, std::int32_t stageId, const NextGameCostInfo& costInfo) {
  const std::string_view path = StMissionCostTable::PathOf(stageId);
  const StMissionCostTable table = StMissionCostTable::Load(resources, stageId);
  if (table.data.empty()) throw TableError(std::string(path) + ": no rows; the stage's values are on the first row");

  const StMissionCostTable::TableRow& row = table.data.front();
  const std::string where = Utils::RowLabel(path, 0);
  StageInfo info;
  info.clickCost = costInfo.clickCost;
  info.nextStageCost =
      Utils::MultiplyPrice(Utils::ConvertToLong(row.nextStageCost), costInfo.costMulipleValue, where + " next_stage_cost");
  info.guardTime = Utils::ConvertToInt(row.guardTime);
  info.gemFindCountMin = Utils::ConvertToInt(row.gemFindCountMin);
  info.gemFindCountMax = Utils::ConvertToInt(row.gemFindCountMax);
  info.exchangeMoney =
      Utils::MultiplyPrice32(Utils::ConvertToInt(row.exchangeMoney), costInfo.costMulipleValue, where + " Exchange_money");
  info.avoidButtonCount = GameConst::AVOID_BUTTON_COUNTS[static_cast<std::size_t>(stageId - 1)];
  return info;
}

}  // namespace stall

/*
 * Builds a stage's record from the first row of its mission table and the playthrough's cost
 * record. Prices are multiplied by the playthrough's multiplier, tap money is taken over as it is,
 * and the avoid button count comes from a constant array.
 */
#include "data/StageInfo.h"

#include <string>

#include "data/StMissionCostTable.h"
#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {

StageInfo StageInfo::Load(const Resources& resources, std::int32_t stageId, const NextGameCostInfo& costInfo) {
  // Throws for a stage id outside 1 to 6, which also keeps the array index at the end in range.
  const std::string_view path = StMissionCostTable::PathOf(stageId);
  const StMissionCostTable table = StMissionCostTable::Load(resources, stageId);
  if (table.data.empty()) throw TableError(std::string(path) + ": no rows; the stage's values are on the first row");

  const StMissionCostTable::TableRow& row = table.data.front();
  const std::string where = Utils::RowLabel(path, 0);
  StageInfo info;
  info.clickCost = costInfo.clickCost;
  // The last stage has no next one to pay for; on every other stage a blank price would be free.
  const CellContext nextStageCell{path, 0, "next_stage_cost"};
  const std::int64_t nextStagePrice = stageId < STAGE_COUNT
                                          ? Utils::RequireLong(row.nextStageCost, nextStageCell)
                                          : Utils::ConvertToLong(row.nextStageCost, nextStageCell);
  info.nextStageCost = Utils::MultiplyPrice(nextStagePrice, costInfo.costMulipleValue, where + " next_stage_cost");
  info.guardTime = Utils::ConvertToInt(row.guardTime, {path, 0, "guard_time(sec)"});
  info.gemFindCountMin = Utils::ConvertToInt(row.gemFindCountMin, {path, 0, "Gem_find_count_Min"});
  info.gemFindCountMax = Utils::ConvertToInt(row.gemFindCountMax, {path, 0, "Gem_find_count_Max"});
  const std::int32_t exchangeRate = Utils::RequireInt(row.exchangeMoney, {path, 0, "Exchange_money"});
  // The product must fit int32: a rate of 1,000,000,000 with multiplier 3 throws.
  info.exchangeMoney = Utils::MultiplyPrice32(exchangeRate, costInfo.costMulipleValue, where + " Exchange_money");
  // Stage 5 reads index 4 and gets 3 buttons; stage 6 gets 0, so isAttackGame is false.
  info.avoidButtonCount = AVOID_BUTTON_COUNTS[static_cast<std::size_t>(stageId - 1)];
  return info;
}

}  // namespace stall

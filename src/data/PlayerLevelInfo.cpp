/*
 * Builds one stage's chain of main-level records from the level table that the stages share, the
 * stage id choosing which percent and cost columns are read. Load and FromTable end in Build and
 * then publish the top level; TopLevel runs the same Build but keeps only the last level number.
 * Build returns a non-empty list or throws, so back() needs no check in either caller.
 */
#include "data/PlayerLevelInfo.h"

#include <string>

#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {
namespace {

// The result points into the row and is valid only while that row lives; null marks a stage id
// without columns. CostCell must cover the same ids, since Build relies on it.
const TableData::Cell* PercentCell(const PlayerLevelTable::TableRow& row, std::int32_t stageId) {
  switch (stageId) {
    case 1: return &row.st01Percent;
    case 2: return &row.st02Percent;
    case 3: return &row.st03Percent;
    case 4: return &row.st04Percent;
    case 5: return &row.st05Percent;
    case 6: return &row.st06Percent;
    default: return nullptr;
  }
}

const TableData::Cell* CostCell(const PlayerLevelTable::TableRow& row, std::int32_t stageId) {
  switch (stageId) {
    case 1: return &row.st01Cost;
    case 2: return &row.st02Cost;
    case 3: return &row.st03Cost;
    case 4: return &row.st04Cost;
    case 5: return &row.st05Cost;
    case 6: return &row.st06Cost;
    default: return nullptr;
  }
}

// The stage's column of a level row, "St_03_percent" or "St_03_cost".
std::string StageColumn(std::int32_t stageId, std::string_view what) {
  return "St_0" + std::to_string(stageId) + "_" + std::string(what);
}

}  // namespace

std::int32_t PlayerLevelInfo::GetStagePercent(const PlayerLevelTable::TableRow& row, std::int32_t stageId,
                                              std::size_t index) {
  const TableData::Cell* cell = PercentCell(row, stageId);
  // Because of this 0, Build skips every row for an unknown stage id and ends in its "no main
  // level" error.
  if (!cell) return 0;
  const std::string column = StageColumn(stageId, "percent");
  return Utils::ConvertToInt(*cell, {PlayerLevelTable::FILEPATH, index, column});
}

std::int64_t PlayerLevelInfo::GetStageCost(const PlayerLevelTable::TableRow& row, std::int32_t stageId,
                                           std::size_t index) {
  const TableData::Cell* cell = CostCell(row, stageId);
  if (!cell) return 0;
  const std::string column = StageColumn(stageId, "cost");
  return Utils::ConvertToLong(*cell, {PlayerLevelTable::FILEPATH, index, column});
}

PlayerLevelInfo::List PlayerLevelInfo::Load(const Resources& resources, std::int32_t stageId,
                                            const NextGameCostInfo& costInfo) {
  return FromTable(PlayerLevelTable::Load(resources), stageId, costInfo);
}

PlayerLevelInfo::List PlayerLevelInfo::FromTable(const PlayerLevelTable& table, std::int32_t stageId,
                                                 const NextGameCostInfo& costInfo) {
  List list = Build(table, stageId, costInfo);
  // One static serves all stages, so loading another stage overwrites it. It is set after Build,
  // so a failed load leaves the previous value.
  MAX_LEVEL = list.back()->level;
  return list;
}

std::int32_t PlayerLevelInfo::TopLevel(const PlayerLevelTable& table, std::int32_t stageId) {
  NextGameCostInfo unpriced;
  // Prices do not affect the level number, and a multiplier of 1 keeps them as the table gives
  // them. A kept row above level 0 without a readable price still throws here, as it does in a
  // load.
  unpriced.costMulipleValue = 1;
  return Build(table, stageId, unpriced).back()->level;
}

PlayerLevelInfo::List PlayerLevelInfo::Build(const PlayerLevelTable& table, std::int32_t stageId,
                                             const NextGameCostInfo& costInfo) {
  List list;
  std::shared_ptr<PlayerLevelInfo> previous;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const PlayerLevelTable::TableRow& row = table.data[i];
    auto info = std::make_shared<PlayerLevelInfo>();
    info->level = Utils::ConvertToInt(row.level, {PlayerLevelTable::FILEPATH, i, "Level"});
    info->buff = GetStagePercent(row, stageId, i);
    // Runs before the position and price checks, so a row this stage does not use may leave its
    // cost blank. The same row can still be kept for another stage.
    if (info->buff <= 0) continue;
    const std::string where = Utils::RowLabel(PlayerLevelTable::FILEPATH, i);
    // Callers find level n at position n, so a gap would hand out another level's record.
    if (info->level != static_cast<std::int32_t>(list.size())) {
      throw TableError(where + ": main level " + std::to_string(info->level) + " of stage " + std::to_string(stageId) +
                       " stands at position " + std::to_string(list.size()) + "; levels must count 0, 1, 2 ...");
    }
    // Every kept level but the first is bought, so its price is required: a blank one would be free.
    const std::string column = StageColumn(stageId, "cost");
    // CostCell cannot be null here: a positive buff means PercentCell knew the stage id, and both
    // switches cover 1 to 6.
    const std::int64_t price = info->level > MIN_LEVEL
                                   ? Utils::RequireLong(*CostCell(row, stageId), {PlayerLevelTable::FILEPATH, i, column})
                                   : GetStageCost(row, stageId, i);
    // A price of 1500 with multiplier 3 is stored as 4500.
    info->cost = Utils::MultiplyPrice(price, costInfo.costMulipleValue, where + " stage cost");
    if (previous) previous->nextInfo = info;
    previous = info;
    list.push_back(std::move(info));
  }
  if (list.empty()) {
    throw TableError(std::string(PlayerLevelTable::FILEPATH) + ": no main level for stage " + std::to_string(stageId) +
                     " (every percent cell of the stage is empty or 0)");
  }
  return list;
}

}  // namespace stall

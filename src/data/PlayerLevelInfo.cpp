#include "data/PlayerLevelInfo.h"

#include <string>

#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {
namespace {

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

}  // namespace

std::int32_t PlayerLevelInfo::GetStagePercent(const PlayerLevelTable::TableRow& row, std::int32_t stageId) {
  const TableData::Cell* cell = PercentCell(row, stageId);
  return cell ? Utils::ConvertToInt(*cell) : 0;
}

std::int64_t PlayerLevelInfo::GetStageCost(const PlayerLevelTable::TableRow& row, std::int32_t stageId) {
  const TableData::Cell* cell = CostCell(row, stageId);
  return cell ? Utils::ConvertToLong(*cell) : 0;
}

PlayerLevelInfo::List PlayerLevelInfo::Load(const Resources& resources, std::int32_t stageId,
                                            const NextGameCostInfo& costInfo) {
  return FromTable(PlayerLevelTable::Load(resources), stageId, costInfo);
}

PlayerLevelInfo::List PlayerLevelInfo::FromTable(const PlayerLevelTable& table, std::int32_t stageId,
                                                 const NextGameCostInfo& costInfo) {
  List list;
  std::shared_ptr<PlayerLevelInfo> previous;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const PlayerLevelTable::TableRow& row = table.data[i];
    auto info = std::make_shared<PlayerLevelInfo>();
    info->level = Utils::ConvertToInt(row.level);
    info->buff = GetStagePercent(row, stageId);
    if (info->buff <= 0) continue;
    const std::string where = Utils::RowLabel(PlayerLevelTable::FILEPATH, i);
    info->cost = Utils::MultiplyPrice(GetStageCost(row, stageId), costInfo.costMulipleValue, where + " stage cost");
    // Callers find level n at position n, so a gap would hand out another level's record.
    if (info->level != static_cast<std::int32_t>(list.size())) {
      throw TableError(where + ": main level " + std::to_string(info->level) + " of stage " + std::to_string(stageId) +
                       " stands at position " + std::to_string(list.size()) + "; levels must count 0, 1, 2 ...");
    }
    if (previous) previous->nextInfo = info;
    previous = info;
    list.push_back(std::move(info));
  }
  if (list.empty()) {
    throw TableError(std::string(PlayerLevelTable::FILEPATH) + ": no main level for stage " + std::to_string(stageId) +
                     " (every percent cell of the stage is empty or 0)");
  }
  MAX_LEVEL = list.back()->level;
  return list;
}

}  // namespace stall

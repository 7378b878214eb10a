// Main-level records of one stage: the tap bonus of each level and the price to reach it.
// Level n sits at position n; each record links to the next. Records never change once loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/NextGameCostInfo.h"
#include "data/PlayerLevelTable.h"
#include "engine/Resources.h"

namespace stall {

class PlayerLevelInfo {
 public:
  using List = std::vector<std::shared_ptr<const PlayerLevelInfo>>;

  static constexpr std::int32_t MIN_LEVEL = 0;
  // The level of the last kept record, as of the most recent Load.
  static inline std::int32_t MAX_LEVEL = 0;

  std::int32_t level = 0;
  std::int32_t buff = 0;
  std::int64_t cost = 0;
  std::shared_ptr<const PlayerLevelInfo> nextInfo;

  // The stage's levels: rows whose stage percent is above 0, costs times costInfo.costMulipleValue;
  // sets MAX_LEVEL. Throws TableError when no row is kept or the kept levels are not 0, 1, 2 ...
  static List Load(const Resources& resources, std::int32_t stageId, const NextGameCostInfo& costInfo);
  // The same from a table already read.
  static List FromTable(const PlayerLevelTable& table, std::int32_t stageId, const NextGameCostInfo& costInfo);
  // The stage's top main level by the same rules, leaving MAX_LEVEL as it is (the save check's range).
  static std::int32_t TopLevel(const PlayerLevelTable& table, std::int32_t stageId);

  // The stage's percent cell of the level row at index as int32; 0 for a stage id outside 1 to 6.
  static std::int32_t GetStagePercent(const PlayerLevelTable::TableRow& row, std::int32_t stageId, std::size_t index);
  // The stage's cost cell of the level row at index as int64; 0 for a stage id outside 1 to 6.
  static std::int64_t GetStageCost(const PlayerLevelTable::TableRow& row, std::int32_t stageId, std::size_t index);

 private:
  static List Build(const PlayerLevelTable& table, std::int32_t stageId, const NextGameCostInfo& costInfo);
};

}  // namespace stall

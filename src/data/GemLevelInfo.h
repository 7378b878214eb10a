// Gem-luck level records: each level's chance that a tap finds gems, and the price to reach it.
// Level n sits at position n; each record links to the next. Records never change once loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/NextGameCostInfo.h"
#include "data/PlayerLevelTable.h"
#include "engine/Resources.h"

namespace stall {

class GemLevelInfo {
 public:
  using List = std::vector<std::shared_ptr<const GemLevelInfo>>;

  static constexpr std::int32_t MIN_LEVEL = 0;
  // The level of the last kept record, as of the most recent Load.
  static inline std::int32_t MAX_LEVEL = 0;

  std::int32_t level = 0;
  float percent = 0.0f;
  std::int64_t cost = 0;
  std::shared_ptr<const GemLevelInfo> nextInfo;

  // Rows whose "Gem_find_percent" is above 0, costs times costInfo.costMulipleValue; sets MAX_LEVEL.
  // Throws TableError when no row is kept or the kept levels are not 0, 1, 2 ...
  static List Load(const Resources& resources, const NextGameCostInfo& costInfo);
  // The same from a table already read.
  static List FromTable(const PlayerLevelTable& table, const NextGameCostInfo& costInfo);
  // The top gem-luck level by the same rules, leaving MAX_LEVEL as it is (the save check's range).
  static std::int32_t TopLevel(const PlayerLevelTable& table);

 private:
  static List Build(const PlayerLevelTable& table, const NextGameCostInfo& costInfo);
};

}  // namespace stall

// Mukbang level records: taps needed to empty one plate at each level, and the gem price.
// Level n sits at position n; each record links to the next. Records never change once loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/PlayerLevelTable.h"
#include "engine/Resources.h"

namespace stall {

class MukbangLevelInfo {
 public:
  using List = std::vector<std::shared_ptr<const MukbangLevelInfo>>;

  static constexpr std::int32_t MIN_LEVEL = 0;
  // The level of the last kept record and the taps of the first, as of the most recent Load.
  static inline std::int32_t MAX_LEVEL = 0;
  static inline std::int32_t MAX_CLICK_COUNT = 0;

  std::int32_t level = 0;
  std::int32_t reqClickCount = 0;
  std::int32_t gemCost = 0;
  std::shared_ptr<const MukbangLevelInfo> nextInfo;

  // Rows whose "Mukbang_Levelup_count" is above 0 (gem prices not scaled); sets MAX_LEVEL and
  // MAX_CLICK_COUNT. Throws TableError when no row is kept or the kept levels are not 0, 1, 2 ...
  static List Load(const Resources& resources);
  // The same from a table already read.
  static List FromTable(const PlayerLevelTable& table);
  // The top mukbang level by the same rules, leaving the statics as they are (the save check's range).
  static std::int32_t TopLevel(const PlayerLevelTable& table);

 private:
  static List Build(const PlayerLevelTable& table);
};

}  // namespace stall

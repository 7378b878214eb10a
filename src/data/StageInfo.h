// The current stage's own values for the current playthrough: tap money, attack interval, prices.
// Built from the first row of the stage's table; changes nothing after loading.
#pragma once

#include <array>
#include <cstdint>

#include "data/NextGameCostInfo.h"
#include "engine/Resources.h"

namespace stall {

class StageInfo {
 public:
  // How many stages there are and each one's avoid buttons (0: no attack game); GameConst names them.
  static constexpr std::int32_t STAGE_COUNT = 6;
  static constexpr std::array<std::int32_t, STAGE_COUNT> AVOID_BUTTON_COUNTS = {1, 1, 2, 2, 3, 0};

  std::int32_t clickCost = 0;
  std::int32_t guardTime = 0;
  std::int64_t nextStageCost = 0;
  std::int32_t gemFindCountMin = 0;
  std::int32_t gemFindCountMax = 0;
  std::int32_t exchangeMoney = 0;
  std::int32_t avoidButtonCount = 0;

  // The stage has attacks (an attack-avoid game).
  bool isAttackGame() const { return avoidButtonCount > 0; }

  // The stage's record, its prices times costInfo.costMulipleValue and its tap money from costInfo.
  // Throws TableError for a table without rows or a price that does not fit its type.
  static StageInfo Load(const Resources& resources, std::int32_t stageId, const NextGameCostInfo& costInfo);
};

}  // namespace stall

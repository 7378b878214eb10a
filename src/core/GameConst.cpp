/*
 * Holds the value of the one changeable entry and the stage lookups, which share a single range
 * check.
 */
#include "core/GameConst.h"

#include <stdexcept>
#include <string>

namespace stall {

std::int32_t GameConst::EXCHANGE_MONEY = 0;

namespace {

// Ids start at 1 and the arrays at 0, so stage 6 reads index 5, while 0 and 7 throw before an
// array is touched.
std::size_t StageIndex(std::int32_t stageId) {
  if (stageId < 1 || stageId > GameConst::MAX_STAGE_ID) {
    throw std::out_of_range("stage id " + std::to_string(stageId) + " is outside 1 to " +
                            std::to_string(GameConst::MAX_STAGE_ID));
  }
  return static_cast<std::size_t>(stageId - 1);
}

}  // namespace

std::string_view GameConst::GetStageName(std::int32_t stageId) { return stageNames[StageIndex(stageId)]; }

std::string_view GameConst::GetStageMainItemName(std::int32_t stageId) {
  return stageMainItemNames[StageIndex(stageId)];
}

std::int32_t GameConst::GetAvoidButtonCount(std::int32_t stageId) {
  return AVOID_BUTTON_COUNTS[StageIndex(stageId)];
}

}  // namespace stall

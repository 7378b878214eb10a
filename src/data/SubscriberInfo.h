// Subscriber thresholds and the stage-6 tap bonus each one earns, in rising order.
// Records never change once loaded.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Resources.h"

namespace stall {

class SubscriberInfo {
 public:
  // The clickBuff of the last row, the highest bonus, as of the most recent Load.
  static inline std::int32_t MAX_BUFF = 0;

  std::int32_t subscriberCount = 0;
  std::int32_t rewardGem = 0;
  std::int32_t clickBuff = 0;

  // Every row in order; sets MAX_BUFF. Throws TableError for an empty table.
  static std::vector<SubscriberInfo> Load(const Resources& resources);
};

}  // namespace stall

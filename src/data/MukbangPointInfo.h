// Broadcast point bands: how many points a broadcast earns for the plates it emptied.
// Records never change once loaded.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Resources.h"

namespace stall {

class MukbangPointInfo {
 public:
  std::int32_t clearMin = 0;
  // 0 or less: no upper bound.
  std::int32_t clearMax = 0;
  std::int32_t point = 0;

  // Every row in table order; an empty table gives an empty list.
  static std::vector<MukbangPointInfo> Load(const Resources& resources);
};

}  // namespace stall

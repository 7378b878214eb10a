// Broadcast guests: price, tickets and point bonus of each guest level; level n at position n - 1.
// Records never change once loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/NextGameCostInfo.h"
#include "engine/Resources.h"

namespace stall {

class GuestInfo {
 public:
  // The level of the last row, the top guest, as of the most recent Load.
  static inline std::int32_t MAX_LEVEL = 0;

  std::int64_t costMoney = 0;
  std::int32_t level = 0;
  std::string guestName;
  std::string guestJob;
  std::int32_t costTicket = 0;
  std::int32_t buff = 0;

  // Tickets to invite this guest; a hot mukbang costs the same.
  std::int32_t GetCostTicket(bool isHot) const;

  // Every row in order, money prices times mukbangCostInfo.costMulipleValue; sets MAX_LEVEL.
  // Throws TableError for an empty table or a price that does not fit 64 bits.
  static std::vector<GuestInfo> Load(const Resources& resources, const NextGameCostInfo& mukbangCostInfo);
};

}  // namespace stall

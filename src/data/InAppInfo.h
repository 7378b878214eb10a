// Reward rows by action id: gems, boosters and streaming tickets one reward grants.
// The advert reward is the first row "view_AD". Never changed after loading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace stall {

class InAppInfo {
 public:
  static constexpr std::string_view ACTION_VIEW_AD = "view_AD";

  std::string actionId;
  std::int32_t gemCount = 0;
  std::int32_t boosterCount = 0;
  std::int32_t ticketCount = 0;

  // Every row in table order.
  static std::vector<InAppInfo> Load(const Resources& resources);
};

}  // namespace stall

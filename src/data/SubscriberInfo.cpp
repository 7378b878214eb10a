/*
 * Converts the subscriber table's text cells into integer records and publishes the last row's
 * bonus as a shared static.
 */
#include "data/SubscriberInfo.h"

#include <string>

#include "data/SubscribeTable.h"
#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {

std::vector<SubscriberInfo> SubscriberInfo::Load(const Resources& resources) {
  const SubscribeTable table = SubscribeTable::Load(resources);
  std::vector<SubscriberInfo> list;
  list.reserve(table.data.size());
  const std::string_view path = SubscribeTable::FILEPATH;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const SubscribeTable::TableRow& row = table.data[i];
    SubscriberInfo info;
    // An unreadable cell becomes 0 here instead of stopping the load.
    info.subscriberCount = Utils::ConvertToInt(row.subscriberCount, {path, i, "subscriber_count"});
    info.rewardGem = Utils::ConvertToInt(row.rewardGem, {path, i, "Reward_gem"});
    info.clickBuff = Utils::ConvertToInt(row.clickBuff, {path, i, "Click_buff (%)"});
    list.push_back(info);
  }
  if (list.empty()) throw TableError(std::string(SubscribeTable::FILEPATH) + ": no rows; at least one threshold is needed");
  // The empty check must come first, since back() on an empty vector is undefined. Row order is
  // neither sorted nor checked.
  MAX_BUFF = list.back().clickBuff;
  return list;
}

}  // namespace stall

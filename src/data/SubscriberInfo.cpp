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
  for (const SubscribeTable::TableRow& row : table.data) {
    SubscriberInfo info;
    info.subscriberCount = Utils::ConvertToInt(row.subscriberCount);
    info.rewardGem = Utils::ConvertToInt(row.rewardGem);
    info.clickBuff = Utils::ConvertToInt(row.clickBuff);
    list.push_back(info);
  }
  if (list.empty()) throw TableError(std::string(SubscribeTable::FILEPATH) + ": no rows; at least one threshold is needed");
  MAX_BUFF = list.back().clickBuff;
  return list;
}

}  // namespace stall

#include "data/InAppInfo.h"

#include "data/InAppTable.h"
#include "data/Utils.h"

namespace stall {

std::vector<InAppInfo> InAppInfo::Load(const Resources& resources) {
  const InAppTable table = InAppTable::Load(resources);
  std::vector<InAppInfo> list;
  list.reserve(table.data.size());
  for (const InAppTable::TableRow& row : table.data) {
    InAppInfo info;
    info.actionId = row.action.value_or("");
    info.gemCount = Utils::ConvertToInt(row.getGem);
    info.boosterCount = Utils::ConvertToInt(row.getBooster);
    info.ticketCount = Utils::ConvertToInt(row.streamTicket);
    list.push_back(std::move(info));
  }
  return list;
}

}  // namespace stall

#include "data/GuestInfo.h"

#include "data/GuestCostTable.h"
#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {

std::int32_t GuestInfo::GetCostTicket(bool /*isHot*/) const { return costTicket; }

std::vector<GuestInfo> GuestInfo::Load(const Resources& resources, const NextGameCostInfo& mukbangCostInfo) {
  const GuestCostTable table = GuestCostTable::Load(resources);
  std::vector<GuestInfo> list;
  list.reserve(table.data.size());
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const GuestCostTable::TableRow& row = table.data[i];
    GuestInfo info;
    info.level = Utils::ConvertToInt(row.guestLevel);
    info.guestName = row.guestName.value_or("");
    info.guestJob = row.guestJob.value_or("");
    info.costMoney = Utils::MultiplyPrice(Utils::ConvertToLong(row.guestCost), mukbangCostInfo.costMulipleValue,
                                          Utils::RowLabel(GuestCostTable::FILEPATH, i) + " Guest_cost");
    info.costTicket = Utils::ConvertToInt(row.guestTicket);
    info.buff = Utils::ConvertToInt(row.guestBuff);
    list.push_back(std::move(info));
  }
  if (list.empty()) throw TableError(std::string(GuestCostTable::FILEPATH) + ": no rows; at least one guest is needed");
  MAX_LEVEL = list.back().level;
  return list;
}

}  // namespace stall

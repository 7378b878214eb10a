/*
 * Builds the guest list from the guest table, one record per row. Load converts the cells, insists
 * on a money price and a ticket count, scales the money by the cost multiplier, and finally
 * publishes the top level in the shared MAX_LEVEL.
 */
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
    const std::string_view path = GuestCostTable::FILEPATH;
    info.level = Utils::ConvertToInt(row.guestLevel, {path, i, "Guest_level"});
    info.guestName = row.guestName.value_or("");
    info.guestJob = row.guestJob.value_or("");
    // A guest is paid in money and tickets; a blank price would invite them for free.
    info.costMoney = Utils::MultiplyPrice(Utils::RequireLong(row.guestCost, {path, i, "Guest_cost"}),
                                          mukbangCostInfo.costMulipleValue, Utils::RowLabel(path, i) + " Guest_cost");
    // Tickets are not scaled: with a multiplier of 2, a guest at 1000 money and 3 tickets costs
    // 2000 money and still 3 tickets.
    info.costTicket = Utils::RequireInt(row.guestTicket, {path, i, "Guest_ticket"});
    info.buff = Utils::ConvertToInt(row.guestBuff, {path, i, "Guest_buff(%)"});
    list.push_back(std::move(info));
  }
  if (list.empty()) throw TableError(std::string(GuestCostTable::FILEPATH) + ": no rows; at least one guest is needed");
  // This takes the last row's level, not the largest, so the table must list guests in rising
  // level order. The empty check above has to come first, since back() needs an element.
  MAX_LEVEL = list.back().level;
  return list;
}

}  // namespace stall

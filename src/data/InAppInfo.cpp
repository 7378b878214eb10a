/*
 * Converts the reward table into records, one per row, with the action id as text and the three
 * amounts as integers.
 */
#include "data/InAppInfo.h"

#include "data/InAppTable.h"
#include "data/Utils.h"

namespace stall {

std::vector<InAppInfo> InAppInfo::Load(const Resources& resources) {
  const InAppTable table = InAppTable::Load(resources);
  std::vector<InAppInfo> list;
  list.reserve(table.data.size());
  const std::string_view path = InAppTable::FILEPATH;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const InAppTable::TableRow& row = table.data[i];
    InAppInfo info;
    // A row without an action is kept under an empty id, and repeated ids are not merged. Table
    // order therefore decides which row a search for the first match finds.
    info.actionId = row.action.value_or("");
    info.gemCount = Utils::ConvertToInt(row.getGem, {path, i, "Get_gem"});
    info.boosterCount = Utils::ConvertToInt(row.getBooster, {path, i, "Game_booster"});
    info.ticketCount = Utils::ConvertToInt(row.streamTicket, {path, i, "Stream_ticket"});
    list.push_back(std::move(info));
  }
  return list;
}

}  // namespace stall

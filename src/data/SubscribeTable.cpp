/*
 * Picks the three subscriber columns out of each raw row and keeps the rows in file order. Cells
 * are copied as text, so a malformed number goes unnoticed until a later conversion.
 */
#include "data/SubscribeTable.h"

#include "data/Utils.h"

namespace stall {

SubscribeTable::TableRow SubscribeTable::TableRow::FromData(const TableData::Row& row) {
  TableRow out;
  out.subscriberCount = row.Get("subscriber_count");
  out.rewardGem = row.Get("Reward_gem");
  out.clickBuff = row.Get("Click_buff (%)");
  return out;
}

SubscribeTable SubscribeTable::Load(const Resources& resources) {
  const TableData table = Utils::LoadJsonFromFile(resources, FILEPATH);
  SubscribeTable out;
  out.data.reserve(table.rows.size());
  for (const TableData::Row& row : table.rows) out.data.push_back(TableRow::FromData(row));
  return out;
}

}  // namespace stall

/*
 * Turns the guest JSON into rows of optional text: Load parses the file, and FromData picks six
 * cells from each raw row by column name.
 */
#include "data/GuestCostTable.h"

#include "data/Utils.h"

namespace stall {

// An absent column raises no error here. GuestInfo::Load decides which cells must be filled, such
// as the price and the tickets.
GuestCostTable::TableRow GuestCostTable::TableRow::FromData(const TableData::Row& row) {
  TableRow out;
  out.guestCost = row.Get("Guest_cost");
  out.guestLevel = row.Get("Guest_level");
  out.guestName = row.Get("Guest_name");
  out.guestJob = row.Get("Guest_job");
  out.guestTicket = row.Get("Guest_ticket");
  out.guestBuff = row.Get("Guest_buff(%)");
  return out;
}

GuestCostTable GuestCostTable::Load(const Resources& resources) {
  const TableData table = Utils::LoadJsonFromFile(resources, FILEPATH);
  GuestCostTable out;
  out.data.reserve(table.rows.size());
  for (const TableData::Row& row : table.rows) out.data.push_back(TableRow::FromData(row));
  return out;
}

}  // namespace stall

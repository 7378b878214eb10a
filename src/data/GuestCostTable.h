// Rows of the guest table: one row per broadcast guest, in guest level order.
// Cells stay text; the record loaders convert them. Holds nothing after the records are built.
#pragma once

#include <string_view>
#include <vector>

#include "data/TableData.h"
#include "engine/Resources.h"

namespace stall {

class GuestCostTable {
 public:
  static constexpr std::string_view FILEPATH = "Json/Guest_cost";

  // One row; each field is the cell of its column, no text when the cell is absent or null.
  struct TableRow {
    TableData::Cell guestCost;  // "Guest_cost"
    TableData::Cell guestLevel;  // "Guest_level"
    TableData::Cell guestName;  // "Guest_name"
    TableData::Cell guestJob;  // "Guest_job"
    TableData::Cell guestTicket;  // "Guest_ticket"
    TableData::Cell guestBuff;  // "Guest_buff(%)"

    // Picks this table's columns from a raw row.
    static TableRow FromData(const TableData::Row& row);
  };

  std::vector<TableRow> data;

  // Reads Json/Guest_cost; throws TableError when it is missing or malformed.
  static GuestCostTable Load(const Resources& resources);
};

}  // namespace stall

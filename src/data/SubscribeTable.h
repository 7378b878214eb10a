// Rows of the subscriber table: one row per subscriber threshold and its tap bonus.
// Cells stay text; the record loaders convert them. Holds nothing after the records are built.
#pragma once

#include <string_view>
#include <vector>

#include "data/TableData.h"
#include "engine/Resources.h"

namespace stall {

class SubscribeTable {
 public:
  static constexpr std::string_view FILEPATH = "Json/subscriber_buff";

  // One row; each field is the cell of its column, no text when the cell is absent or null.
  struct TableRow {
    TableData::Cell subscriberCount;  // "subscriber_count"
    TableData::Cell rewardGem;  // "Reward_gem"
    TableData::Cell clickBuff;  // "Click_buff (%)"

    // Picks this table's columns from a raw row.
    static TableRow FromData(const TableData::Row& row);
  };

  std::vector<TableRow> data;

  // Reads Json/subscriber_buff; throws TableError when it is missing or malformed.
  static SubscribeTable Load(const Resources& resources);
};

}  // namespace stall

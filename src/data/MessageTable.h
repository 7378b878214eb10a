// Rows of the message table: player-facing texts by message id.
// Cells stay text; the record loaders convert them. Holds nothing after the records are built.
#pragma once

#include <string_view>
#include <vector>

#include "data/TableData.h"
#include "engine/Resources.h"

namespace stall {

class MessageTable {
 public:
  static constexpr std::string_view FILEPATH = "Json/Messages";

  // One row; each field is the cell of its column, no text when the cell is absent or null.
  struct TableRow {
    TableData::Cell messageId;  // "message_id"
    TableData::Cell message;  // "message"

    // Picks this table's columns from a raw row.
    static TableRow FromData(const TableData::Row& row);
  };

  std::vector<TableRow> data;

  // Reads Json/Messages; throws TableError when it is missing or malformed.
  static MessageTable Load(const Resources& resources);
};

}  // namespace stall

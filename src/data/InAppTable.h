// Rows of the reward table: gems, boosters and tickets granted per reward action.
// Cells stay text; the record loaders convert them. Holds nothing after the records are built.
#pragma once

#include <string_view>
#include <vector>

#include "data/TableData.h"
#include "engine/Resources.h"

namespace stall {

class InAppTable {
 public:
  static constexpr std::string_view FILEPATH = "Json/In_app";

  // One row; each field is the cell of its column, no text when the cell is absent or null.
  struct TableRow {
    TableData::Cell action;  // "Action"
    TableData::Cell getGem;  // "Get_gem"
    TableData::Cell getBooster;  // "Game_booster"
    TableData::Cell streamTicket;  // "Stream_ticket"

    // Picks this table's columns from a raw row.
    static TableRow FromData(const TableData::Row& row);
  };

  std::vector<TableRow> data;

  // Reads Json/In_app; throws TableError when it is missing or malformed.
  static InAppTable Load(const Resources& resources);
};

}  // namespace stall

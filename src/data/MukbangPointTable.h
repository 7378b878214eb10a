// Rows of the broadcast point table: one row per band of emptied plates.
// Cells stay text; the record loaders convert them. Holds nothing after the records are built.
#pragma once

#include <string_view>
#include <vector>

#include "data/TableData.h"
#include "engine/Resources.h"

namespace stall {

class MukbangPointTable {
 public:
  static constexpr std::string_view FILEPATH = "Json/Mukbang_point";

  // One row; each field is the cell of its column, no text when the cell is absent or null.
  struct TableRow {
    TableData::Cell mukbangClearMin;  // "Mukbang_clear_min"
    TableData::Cell mukbangClearMax;  // "Mukbang_clear_max"
    TableData::Cell getPoint;  // "Get_point"

    // Picks this table's columns from a raw row.
    static TableRow FromData(const TableData::Row& row);
  };

  std::vector<TableRow> data;

  // Reads Json/Mukbang_point; throws TableError when it is missing or malformed.
  static MukbangPointTable Load(const Resources& resources);
};

}  // namespace stall

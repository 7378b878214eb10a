// Rows of the guest line table: the five lines each guest says during a broadcast.
// Cells stay text; the record loaders convert them. Holds nothing after the records are built.
#pragma once

#include <string_view>
#include <vector>

#include "data/TableData.h"
#include "engine/Resources.h"

namespace stall {

class MukbangGuestScriptTable {
 public:
  static constexpr std::string_view FILEPATH = "Json/mukbang_guest_script";

  // One row; each field is the cell of its column, no text when the cell is absent or null.
  struct TableRow {
    TableData::Cell levelId;  // "Time(sec)"
    TableData::Cell script1;  // "0~2 (action_0)"
    TableData::Cell script2;  // "3~5(action_1)"
    TableData::Cell script3;  // "6~7 (action_0)"
    TableData::Cell script4;  // "8~12(action_1)"
    TableData::Cell script5;  // "13~15 (action_0)"

    // Picks this table's columns from a raw row.
    static TableRow FromData(const TableData::Row& row);
  };

  std::vector<TableRow> data;

  // Reads Json/mukbang_guest_script; throws TableError when it is missing or malformed.
  static MukbangGuestScriptTable Load(const Resources& resources);
};

}  // namespace stall

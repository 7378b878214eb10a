// Rows of the playthrough cost table: per playthrough, each stage's money per tap and price multiplier.
// Cells stay text; the record loaders convert them. Holds nothing after the records are built.
#pragma once

#include <string_view>
#include <vector>

#include "data/TableData.h"
#include "engine/Resources.h"

namespace stall {

class NextGameCostTable {
 public:
  static constexpr std::string_view FILEPATH = "Json/Next_game_cost";

  // One row; each field is the cell of its column, no text when the cell is absent or null.
  struct TableRow {
    TableData::Cell game;  // "Game"
    TableData::Cell st01ClickCost;  // "St_01_click_cost"
    TableData::Cell st01Cost;  // "St_01_cost"
    TableData::Cell st02ClickCost;  // "St_02_click_cost"
    TableData::Cell st02Cost;  // "St_02_cost"
    TableData::Cell st03ClickCost;  // "St_03_click_cost"
    TableData::Cell st03Cost;  // "St_03_cost"
    TableData::Cell st04ClickCost;  // "St_04_click_cost"
    TableData::Cell st04Cost;  // "St_04_cost"
    TableData::Cell st05ClickCost;  // "St_05_click_cost"
    TableData::Cell st05Cost;  // "St_05_cost"
    TableData::Cell st06ClickCost;  // "St_06_click_cost"
    TableData::Cell st06Cost;  // "St_06_cost"
    TableData::Cell mukbangCost;  // "Mukbang_cost"

    // Picks this table's columns from a raw row.
    static TableRow FromData(const TableData::Row& row);
  };

  std::vector<TableRow> data;

  // Reads Json/Next_game_cost; throws TableError when it is missing or malformed.
  static NextGameCostTable Load(const Resources& resources);
};

}  // namespace stall

// Rows of the level table: main levels per stage, gem-luck levels and mukbang levels, one row per level.
// Cells stay text; the record loaders convert them. Holds nothing after the records are built.
#pragma once

#include <string_view>
#include <vector>

#include "data/TableData.h"
#include "engine/Resources.h"

namespace stall {

class PlayerLevelTable {
 public:
  static constexpr std::string_view FILEPATH = "Json/Player_level_cost";

  // One row; each field is the cell of its column, no text when the cell is absent or null.
  struct TableRow {
    TableData::Cell level;  // "Level"
    TableData::Cell st01Percent;  // "St_01_percent"
    TableData::Cell st01Cost;  // "St_01_cost"
    TableData::Cell st02Percent;  // "St_02_percent"
    TableData::Cell st02Cost;  // "St_02_cost"
    TableData::Cell st03Percent;  // "St_03_percent"
    TableData::Cell st03Cost;  // "St_03_cost"
    TableData::Cell st04Percent;  // "St_04_percent"
    TableData::Cell st04Cost;  // "St_04_cost"
    TableData::Cell st05Percent;  // "St_05_percent"
    TableData::Cell st05Cost;  // "St_05_cost"
    TableData::Cell st06Percent;  // "St_06_percent"
    TableData::Cell st06Cost;  // "St_06_cost"
    TableData::Cell mukbangLevelupCount;  // "Mukbang_Levelup_count"
    TableData::Cell mukbangLevelupGem;  // "Mukbang_levelup_gem"
    TableData::Cell gemFindPercent;  // "Gem_find_percent"
    TableData::Cell gemFindCost;  // "Gem_find_cost"

    // Picks this table's columns from a raw row.
    static TableRow FromData(const TableData::Row& row);
  };

  std::vector<TableRow> data;

  // Reads Json/Player_level_cost; throws TableError when it is missing or malformed.
  static PlayerLevelTable Load(const Resources& resources);
};

}  // namespace stall

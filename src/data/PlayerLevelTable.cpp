/*
 * Reads the level JSON and copies its columns into named text fields, one output row per input
 * row. Rows are not filtered, because one row serves several ladders and each record loader picks
 * the levels it needs.
 */
#include "data/PlayerLevelTable.h"

#include "data/Utils.h"

namespace stall {

PlayerLevelTable::TableRow PlayerLevelTable::TableRow::FromData(const TableData::Row& row) {
  TableRow out;
  out.level = row.Get("Level");
  out.st01Percent = row.Get("St_01_percent");
  out.st01Cost = row.Get("St_01_cost");
  out.st02Percent = row.Get("St_02_percent");
  out.st02Cost = row.Get("St_02_cost");
  out.st03Percent = row.Get("St_03_percent");
  out.st03Cost = row.Get("St_03_cost");
  out.st04Percent = row.Get("St_04_percent");
  out.st04Cost = row.Get("St_04_cost");
  out.st05Percent = row.Get("St_05_percent");
  out.st05Cost = row.Get("St_05_cost");
  out.st06Percent = row.Get("St_06_percent");
  out.st06Cost = row.Get("St_06_cost");
  // This column is spelt with a capital "L" in "Levelup" and the next with a small one; both
  // follow the names listed in the header.
  out.mukbangLevelupCount = row.Get("Mukbang_Levelup_count");
  out.mukbangLevelupGem = row.Get("Mukbang_levelup_gem");
  out.gemFindPercent = row.Get("Gem_find_percent");
  out.gemFindCost = row.Get("Gem_find_cost");
  return out;
}

// The result holds the columns of all six stages, so one read can feed PlayerLevelInfo::FromTable
// for each stage.
PlayerLevelTable PlayerLevelTable::Load(const Resources& resources) {
  const TableData table = Utils::LoadJsonFromFile(resources, FILEPATH);
  PlayerLevelTable out;
  out.data.reserve(table.rows.size());
  for (const TableData::Row& row : table.rows) out.data.push_back(TableRow::FromData(row));
  return out;
}

}  // namespace stall

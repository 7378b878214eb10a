/*
 * Reads the playthrough cost JSON and gives each column a named text field, one output row per
 * input row. Row order is kept, because NextGameCostInfo::Load checks the numbering against it.
 */
#include "data/NextGameCostTable.h"

#include "data/Utils.h"

namespace stall {

// The keys must match the JSON column names: a column that is not found leaves its field without
// text, and the problem shows only when the records are built.
NextGameCostTable::TableRow NextGameCostTable::TableRow::FromData(const TableData::Row& row) {
  TableRow out;
  out.game = row.Get("Game");
  out.st01ClickCost = row.Get("St_01_click_cost");
  out.st01Cost = row.Get("St_01_cost");
  out.st02ClickCost = row.Get("St_02_click_cost");
  out.st02Cost = row.Get("St_02_cost");
  out.st03ClickCost = row.Get("St_03_click_cost");
  out.st03Cost = row.Get("St_03_cost");
  out.st04ClickCost = row.Get("St_04_click_cost");
  out.st04Cost = row.Get("St_04_cost");
  out.st05ClickCost = row.Get("St_05_click_cost");
  out.st05Cost = row.Get("St_05_cost");
  out.st06ClickCost = row.Get("St_06_click_cost");
  out.st06Cost = row.Get("St_06_cost");
  out.mukbangCost = row.Get("Mukbang_cost");
  return out;
}

NextGameCostTable NextGameCostTable::Load(const Resources& resources) {
  const TableData table = Utils::LoadJsonFromFile(resources, FILEPATH);
  NextGameCostTable out;
  out.data.reserve(table.rows.size());
  for (const TableData::Row& row : table.rows) out.data.push_back(TableRow::FromData(row));
  return out;
}

}  // namespace stall

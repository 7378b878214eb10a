/*
 * Turns the guest line JSON into rows of optional text: a level cell and five lines for each raw
 * row.
 */
#include "data/MukbangGuestScriptTable.h"

#include "data/Utils.h"

namespace stall {

MukbangGuestScriptTable::TableRow MukbangGuestScriptTable::TableRow::FromData(const TableData::Row& row) {
  TableRow out;
  out.levelId = row.Get("Time(sec)");
  // Spacing before the bracket varies between these column names. Copy them exactly as the table
  // spells them, since a name that is not found reads as an absent line.
  out.script1 = row.Get("0~2 (action_0)");
  out.script2 = row.Get("3~5(action_1)");
  out.script3 = row.Get("6~7 (action_0)");
  out.script4 = row.Get("8~12(action_1)");
  out.script5 = row.Get("13~15 (action_0)");
  return out;
}

MukbangGuestScriptTable MukbangGuestScriptTable::Load(const Resources& resources) {
  const TableData table = Utils::LoadJsonFromFile(resources, FILEPATH);
  MukbangGuestScriptTable out;
  out.data.reserve(table.rows.size());
  for (const TableData::Row& row : table.rows) out.data.push_back(TableRow::FromData(row));
  return out;
}

}  // namespace stall

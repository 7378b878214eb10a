/*
 * Turns the reward JSON into rows of optional text: Load parses the file, and FromData picks four
 * cells from each raw row.
 */
#include "data/InAppTable.h"

#include "data/Utils.h"

namespace stall {

InAppTable::TableRow InAppTable::TableRow::FromData(const TableData::Row& row) {
  TableRow out;
  out.action = row.Get("Action");
  out.getGem = row.Get("Get_gem");
  // The field and column names differ here: getBooster is filled from "Game_booster", the name
  // that InAppInfo::Load also gives in its errors.
  out.getBooster = row.Get("Game_booster");
  out.streamTicket = row.Get("Stream_ticket");
  return out;
}

InAppTable InAppTable::Load(const Resources& resources) {
  const TableData table = Utils::LoadJsonFromFile(resources, FILEPATH);
  InAppTable out;
  out.data.reserve(table.rows.size());
  for (const TableData::Row& row : table.rows) out.data.push_back(TableRow::FromData(row));
  return out;
}

}  // namespace stall

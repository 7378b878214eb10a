/*
 * Reads the broadcast point JSON and copies three named columns of each row into fields, still as
 * text; MukbangPointInfo::Load later turns them into numbers, so no value is judged here.
 */
#include "data/MukbangPointTable.h"

#include "data/Utils.h"

namespace stall {

MukbangPointTable::TableRow MukbangPointTable::TableRow::FromData(const TableData::Row& row) {
  TableRow out;
  out.mukbangClearMin = row.Get("Mukbang_clear_min");
  out.mukbangClearMax = row.Get("Mukbang_clear_max");
  out.getPoint = row.Get("Get_point");
  return out;
}

MukbangPointTable MukbangPointTable::Load(const Resources& resources) {
  const TableData table = Utils::LoadJsonFromFile(resources, FILEPATH);
  MukbangPointTable out;
  out.data.reserve(table.rows.size());
  for (const TableData::Row& row : table.rows) out.data.push_back(TableRow::FromData(row));
  return out;
}

}  // namespace stall

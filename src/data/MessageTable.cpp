/*
 * Turns the message JSON into rows of optional text, two cells per raw row.
 */
#include "data/MessageTable.h"

#include "data/Utils.h"

namespace stall {

// Absent cells pass through without text, and MessageInfo::Load rejects them with the row's label.
// Trimming is also left to that loader.
MessageTable::TableRow MessageTable::TableRow::FromData(const TableData::Row& row) {
  TableRow out;
  out.messageId = row.Get("message_id");
  out.message = row.Get("message");
  return out;
}

MessageTable MessageTable::Load(const Resources& resources) {
  const TableData table = Utils::LoadJsonFromFile(resources, FILEPATH);
  MessageTable out;
  out.data.reserve(table.rows.size());
  for (const TableData::Row& row : table.rows) out.data.push_back(TableRow::FromData(row));
  return out;
}

}  // namespace stall

/*
 * Turns the character-script JSON into rows of optional text: Load parses the file and passes each
 * raw row through FromData, which picks cells by column name.
 */
#include "data/CharacterScriptTable.h"

#include "data/Utils.h"

namespace stall {

CharacterScriptTable::TableRow CharacterScriptTable::TableRow::FromData(const TableData::Row& row) {
  TableRow out;
  out.scriptId = row.Get("script_id");
  out.order = row.Get("order");
  out.characterImage = row.Get("character_image");
  out.message = row.Get("message");
  return out;
}

CharacterScriptTable CharacterScriptTable::Load(const Resources& resources) {
  const TableData table = Utils::LoadJsonFromFile(resources, FILEPATH);
  CharacterScriptTable out;
  out.data.reserve(table.rows.size());
  // No row is dropped or moved, so index i here still names row i in loader errors.
  for (const TableData::Row& row : table.rows) out.data.push_back(TableRow::FromData(row));
  return out;
}

}  // namespace stall

// Rows of the character-script table: one row per line of a character's dialogue.
// Cells stay text; the record loaders convert them. Holds nothing after the records are built.
#pragma once

#include <string_view>
#include <vector>

#include "data/TableData.h"
#include "engine/Resources.h"

namespace stall {

class CharacterScriptTable {
 public:
  static constexpr std::string_view FILEPATH = "Json/Character_script";

  // One row; each field is the cell of its column, no text when the cell is absent or null.
  struct TableRow {
    TableData::Cell scriptId;  // "script_id"
    TableData::Cell order;  // "order"
    TableData::Cell characterImage;  // "character_image"
    TableData::Cell message;  // "message"

    // Picks this table's columns from a raw row.
    static TableRow FromData(const TableData::Row& row);
  };

  std::vector<TableRow> data;

  // Reads Json/Character_script; throws TableError when it is missing or malformed.
  static CharacterScriptTable Load(const Resources& resources);
};

}  // namespace stall

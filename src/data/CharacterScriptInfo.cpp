/*
 * Groups dialogue rows by script id: Load reads the table, makes a record of each row and appends
 * it to its id's list. The order cell is converted and stored but does not sort the lines.
 */
#include "data/CharacterScriptInfo.h"

#include "data/CharacterScriptTable.h"
#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {

CharacterScriptInfo::Map CharacterScriptInfo::Load(const Resources& resources) {
  const CharacterScriptTable table = CharacterScriptTable::Load(resources);
  Map scripts;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const CharacterScriptTable::TableRow& row = table.data[i];
    if (!row.scriptId) throw TableError(Utils::RowLabel(CharacterScriptTable::FILEPATH, i) + ": \"script_id\" is missing");
    CharacterScriptInfo info;
    info.scriptId = *row.scriptId;
    info.order = Utils::ConvertToInt(row.order, {CharacterScriptTable::FILEPATH, i, "order"});
    info.characterImage = row.characterImage.value_or("");
    info.message = row.message.value_or("");
    // Rows with ids A, B, A give A two lines and B one. The list is looked up afresh for each row,
    // so no pointer is kept across an Insert.
    std::vector<CharacterScriptInfo>* lines = scripts.Find(info.scriptId);
    if (lines == nullptr) {
      scripts.Insert(info.scriptId, {});
      lines = scripts.Find(info.scriptId);
    }
    lines->push_back(std::move(info));
  }
  return scripts;
}

}  // namespace stall

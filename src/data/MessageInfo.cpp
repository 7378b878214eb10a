/*
 * Builds the lookup of player texts: Load requires both cells of each row, trims them and inserts
 * the record under its trimmed id, refusing repeats.
 */
#include "data/MessageInfo.h"

#include "data/MessageTable.h"
#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {

MessageInfo::Map MessageInfo::Load(const Resources& resources) {
  const MessageTable table = MessageTable::Load(resources);
  Map messages;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const MessageTable::TableRow& row = table.data[i];
    const std::string where = Utils::RowLabel(MessageTable::FILEPATH, i);
    if (!row.messageId) throw TableError(where + ": \"message_id\" is missing");
    if (!row.message) throw TableError(where + ": \"message\" is missing for \"" + *row.messageId + "\"");
    MessageInfo info;
    info.messageId = Utils::Trim(*row.messageId);
    info.message = Utils::Trim(*row.message);
    // The key needs its own copy because info is moved in the same call. Ids are compared after
    // trimming, so "hello" and " hello " count as duplicates; the error reads the id from the row,
    // as info may be moved from.
    std::string id = info.messageId;
    if (!messages.Insert(std::move(id), std::move(info))) {
      throw TableError(where + ": duplicate message id \"" + Utils::Trim(*row.messageId) + "\"");
    }
  }
  return messages;
}

}  // namespace stall

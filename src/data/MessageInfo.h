// Player-facing texts by message id; ids and texts trimmed at both ends.
// Texts may hold rich-text tags and placeholders the caller fills. Never changed after loading.
#pragma once

#include <string>

#include "data/OrderedMap.h"
#include "engine/Resources.h"

namespace stall {

class MessageInfo {
 public:
  // Message id -> record, in row order.
  using Map = OrderedMap<MessageInfo>;

  std::string messageId;
  std::string message;

  // Every row, trimmed. Throws TableError for a row without "message_id" or "message", or a
  // trimmed id that is already there.
  static Map Load(const Resources& resources);
};

}  // namespace stall

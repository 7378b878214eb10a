// Character dialogue lines grouped by script id, each script's lines in row order.
// Ids, faces and lines are taken as written (no trimming). Never changed after loading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/OrderedMap.h"
#include "engine/Resources.h"

namespace stall {

class CharacterScriptInfo {
 public:
  // Script id -> its lines in row order (rows of one script need not be next to each other).
  using Map = OrderedMap<std::vector<CharacterScriptInfo>>;

  std::string scriptId;
  std::int32_t order = 0;
  std::string characterImage;
  std::string message;

  // Every row, appended to its script's list. Throws TableError for a row without "script_id".
  static Map Load(const Resources& resources);
};

}  // namespace stall

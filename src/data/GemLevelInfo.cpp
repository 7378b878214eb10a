/*
 * Turns the player level table into a chain of gem-luck levels in which a record's position equals
 * its level. Load and FromTable publish the top level in MAX_LEVEL, while TopLevel runs the same
 * Build and only returns the number. Sharing Build means all of them accept and reject the same
 * rows.
 */
#include "data/GemLevelInfo.h"

#include <string>

#include "data/PlayerLevelTable.h"
#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {

GemLevelInfo::List GemLevelInfo::Load(const Resources& resources, const NextGameCostInfo& costInfo) {
  return FromTable(PlayerLevelTable::Load(resources), costInfo);
}

GemLevelInfo::List GemLevelInfo::FromTable(const PlayerLevelTable& table, const NextGameCostInfo& costInfo) {
  List list = Build(table, costInfo);
  // back() is valid here because Build throws rather than return an empty list.
  MAX_LEVEL = list.back()->level;
  return list;
}

std::int32_t GemLevelInfo::TopLevel(const PlayerLevelTable& table) {
  NextGameCostInfo unpriced;
  // A multiplier of 1 keeps the table's own prices; only the level is read from the result.
  unpriced.costMulipleValue = 1;
  return Build(table, unpriced).back()->level;
}

GemLevelInfo::List GemLevelInfo::Build(const PlayerLevelTable& table, const NextGameCostInfo& costInfo) {
  List list;
  std::shared_ptr<GemLevelInfo> previous;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const PlayerLevelTable::TableRow& row = table.data[i];
    auto info = std::make_shared<GemLevelInfo>();
    const std::string_view path = PlayerLevelTable::FILEPATH;
    info->level = Utils::ConvertToInt(row.level, {path, i, "Level"});
    info->percent = Utils::ConvertToFloat(row.gemFindPercent, {path, i, "Gem_find_percent"});
    // Written as a negated comparison so that NaN is skipped along with 0 and negatives. Skipped
    // rows do not advance the expected level.
    if (!(info->percent > 0.0f)) continue;
    const std::string where = Utils::RowLabel(path, i);
    // The list size is the next level expected. With kept levels 0, 1, 3 the third row has level 3
    // while the size is 2, so loading stops there.
    if (info->level != static_cast<std::int32_t>(list.size())) {
      throw TableError(where + ": gem-luck level " + std::to_string(info->level) + " stands at position " +
                       std::to_string(list.size()) + "; levels must count 0, 1, 2 ...");
    }
    // Every kept level but the first is bought, so its price is required: a blank one would be free.
    const CellContext costCell{path, i, "Gem_find_cost"};
    const std::int64_t price = info->level > MIN_LEVEL ? Utils::RequireLong(row.gemFindCost, costCell)
                                                       : Utils::ConvertToLong(row.gemFindCost, costCell);
    info->cost = Utils::MultiplyPrice(price, costInfo.costMulipleValue, where + " Gem_find_cost");
    // The link is made one row late, through the still mutable previous pointer. The last record
    // keeps a null nextInfo, which marks the top level.
    if (previous) previous->nextInfo = info;
    previous = info;
    list.push_back(std::move(info));
  }
  if (list.empty()) {
    throw TableError(std::string(PlayerLevelTable::FILEPATH) +
                     ": no gem-luck level (every Gem_find_percent cell is empty or 0)");
  }
  return list;
}

}  // namespace stall

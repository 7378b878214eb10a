/*
 * Builds the guests' broadcast lines, one record per table row. Load takes the guest level from
 * the "Time(sec)" cell through ParseLevelId, stops at a cell that yields no number, and stores the
 * five line cells in column order.
 */
#include "data/MukbangGuestScriptInfo.h"

#include <charconv>

#include "data/MukbangGuestScriptTable.h"
#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {
namespace {

// "level_12" -> 12: every "level_" removed, the rest read strictly as an int32.
std::optional<std::int32_t> ParseLevelId(const std::string& levelId) {
  std::string text = levelId;
  static constexpr std::string_view kPrefix = "level_";
  for (auto at = text.find(kPrefix); at != std::string::npos; at = text.find(kPrefix)) text.erase(at, kPrefix.size());
  // The trimmed text needs a named string because digits is only a view into it.
  const std::string number = Utils::Trim(text);
  std::string_view digits = number;
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text must be used up: "level_12" gives 12, while "level_12a" stops early, "level_"
  // leaves nothing to read and a number beyond int32 reports an error, so all three give no value.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<MukbangGuestScriptInfo> MukbangGuestScriptInfo::Load(const Resources& resources) {
  const MukbangGuestScriptTable table = MukbangGuestScriptTable::Load(resources);
  std::vector<MukbangGuestScriptInfo> list;
  list.reserve(table.data.size());
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const MukbangGuestScriptTable::TableRow& row = table.data[i];
    const std::string where = Utils::RowLabel(MukbangGuestScriptTable::FILEPATH, i);
    if (!row.levelId) throw TableError(where + ": \"Time(sec)\" is missing; write the guest level as \"level_1\"");
    const std::optional<std::int32_t> level = ParseLevelId(*row.levelId);
    if (!level) {
      throw TableError(where + ": \"Time(sec)\" is \"" + *row.levelId + "\"; write the guest level as \"level_1\"");
    }
    MukbangGuestScriptInfo info;
    info.level = *level;
    // Absent lines keep their place, so index k still pairs with MESSAGE_START_TIMES[k] and
    // SCRIPT_ACTIONS[k]. Without a second line, the third still belongs to second 6.
    info.messages = {row.script1, row.script2, row.script3, row.script4, row.script5};
    list.push_back(std::move(info));
  }
  return list;
}

}  // namespace stall

/*
 * Tests a save's entries one by one against the rules in SaveKeys and the tables' limits, and
 * picks out the few numbers shown to the player. Check stops at the first misfit by throwing; each
 * entry passes through its rule, its type, the number in its key and last its value. Summarize
 * checks no ranges, so it can also describe a save that Check would refuse.
 */
#include "save/SaveCheck.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "save/GameDB.h"
#include "save/SaveKeys.h"

namespace stall {

namespace {

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

// The number after a numbered prefix ("stage_main_level_3" gives 3); 0 for an id key.
std::int64_t CheckSuffix(const StoreEntry& entry, const SaveKey& rule, const SaveLimits& limits) {
  if (rule.number == SaveBound::None) return 0;
  const std::string_view digits = std::string_view(entry.key).substr(rule.name.size());
  std::int64_t number = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  const std::int64_t top = SaveKeys::Upper(rule.number, limits, 0);
  // All the text after the prefix must be digits: "stage_main_level_3x" parses as 3 but stops
  // before the end, so it is refused. A number too large for 64 bits sets ec.
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || number < 1 || number > top) {
    throw SaveCheckError("key \"" + entry.key + "\": the number after \"" + std::string(rule.name) +
                         "\" must be from 1 to " + std::to_string(top));
  }
  return number;
}

void CheckEntry(const StoreEntry& entry, const SaveLimits& limits) {
  const SaveKey* rule = SaveKeys::Find(entry.key);
  if (!rule) throw SaveCheckError("key \"" + entry.key + "\" is not one this game keeps");
  if (rule->type != entry.type) {
    throw SaveCheckError("key \"" + entry.key + "\" must be " + std::string(StoreValueTypeName(rule->type)) +
                         ", found " + std::string(StoreValueTypeName(entry.type)));
  }
  // Stays ahead of the Bool return, because "game_nth_init_ok_" is a Bool key with a bounded
  // number. The number also picks the limit below: "stage_main_level_3" is held to stage 3's top
  // level.
  const std::int64_t number = CheckSuffix(entry, *rule, limits);
  if (entry.type == StoreValueType::Bool) return;
  const std::int64_t top = SaveKeys::Upper(rule->max, limits, number);
  if (entry.bits < rule->min || entry.bits > top) {
    std::string range = "at least " + std::to_string(rule->min);
    // An unbounded key keeps the "at least" wording instead of printing the largest 64-bit number
    // as its top.
    if (top != kNoLimit) range = "from " + std::to_string(rule->min) + " to " + std::to_string(top);
    throw SaveCheckError("key \"" + entry.key + "\" must be " + range + ", found " + std::to_string(entry.bits));
  }
}

}  // namespace

void SaveCheck::Check(const StoreEntries& entries, const SaveLimits& limits) {
  if (entries.empty()) throw SaveCheckError("the save holds nothing");
  for (const StoreEntry& entry : entries) CheckEntry(entry, limits);
}

// A key that is absent or of another type leaves its field at the default, so this does not throw
// on a misfit.
SaveSummary SaveCheck::Summarize(const StoreEntries& entries) {
  SaveSummary summary;
  for (const StoreEntry& entry : entries) {
    if (entry.key == GameDB::DBKEY_GAME_NTH && entry.type == StoreValueType::Int) {
      summary.gameNth = static_cast<std::int32_t>(entry.bits);
    } else if (entry.key == GameDB::DBKEY_CURR_STAGE_ID && entry.type == StoreValueType::Int) {
      summary.stageId = static_cast<std::int32_t>(entry.bits);
    } else if (entry.key == GameDB::DBKEY_MONEY_COUNT && entry.type == StoreValueType::Long) {
      summary.money = entry.bits;
    }
  }
  return summary;
}

}  // namespace stall

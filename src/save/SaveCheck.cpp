/*
 * Checks save entries against a fixed table of known keys, and separately picks out three values
 * for a summary. Check sends each entry to CheckEntry, which finds its rule and then compares the
 * type, the number inside the key and the value, in that order, throwing SaveCheckError at the
 * first mismatch. Lower bounds stand in the table; upper ones come from the caller's SaveLimits
 * through Upper. Summarize checks no ranges, so it also works on entries that Check would refuse.
 */
#include "save/SaveCheck.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "core/PlayStats.h"
#include "core/PlayerOptions.h"
#include "core/StartSceneController.h"
#include "save/GameDB.h"

namespace stall {

namespace {

// Doubles as a marker: CheckEntry compares with it to leave the upper end out of its message.
constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

// Where a rule's upper bound comes from.
enum class Bound { None, Stage, Level, GameNth, Guest };

// What one key, or one family of keys sharing a prefix, may hold. The value bounds are inclusive
// and are not applied to Bool entries.
struct Rule {
  std::string_view key;  // the whole key, or its prefix when suffix is not None
  StoreValueType type;
  std::int64_t min;
  Bound max;
  // For a prefix: what follows it (Bound::None: any id; else a number up to that bound).
  bool prefix = false;
  // Bounds the number in the key, while max bounds the stored value. It stays None for whole keys,
  // so CheckSuffix has nothing to do for them.
  Bound suffix = Bound::None;
};

// A newly saved key needs a row here, or Check refuses each save that contains it. In a prefix row
// the first bound is for the value and the last for the key: "stage_main_level_" holds a level up
// to maxLevel, under a stage number from 1 to maxStageId. The order of the rows does not matter
// while their keys differ.
constexpr Rule kRules[] = {
    {GameDB::DBKEY_MONEY_COUNT, StoreValueType::Long, 0, Bound::None},
    {GameDB::DBKEY_GEM_COUNT, StoreValueType::Long, 0, Bound::None},
    {GameDB::DBKEY_BOOSTER_COUNT, StoreValueType::Int, 0, Bound::None},
    {GameDB::DBKEY_CURR_STAGE_ID, StoreValueType::Int, 1, Bound::Stage},
    {GameDB::DBKEY_GEM_LEVEL, StoreValueType::Int, 0, Bound::Level},
    {GameDB::DBKEY_MUKBANG_LEVEL, StoreValueType::Int, 0, Bound::Level},
    {GameDB::DBKEY_SUBSCRIBER_COUNT, StoreValueType::Long, 0, Bound::None},
    {GameDB::DBKEY_STREAMING_COUPON_COUNT, StoreValueType::Int, 0, Bound::None},
    {GameDB::DBKEY_GUEST_OPEN_LEVEL, StoreValueType::Int, 0, Bound::Guest},
    {GameDB::DBKEY_IS_AUTO_CLICK_ENABLED, StoreValueType::Bool, 0, Bound::None},
    {GameDB::DBKEY_GAME_NTH, StoreValueType::Int, 1, Bound::GameNth},
    {StartSceneController::DBKEY_IS_SAVE_RECOVERED, StoreValueType::Bool, 0, Bound::None},
    {PlayerOptions::DBKEY_IS_MUSIC_OFF, StoreValueType::Bool, 0, Bound::None},
    {PlayerOptions::DBKEY_IS_REDUCED_MOTION, StoreValueType::Bool, 0, Bound::None},
    {PlayerOptions::DBKEY_IS_HAPTICS_OFF, StoreValueType::Bool, 0, Bound::None},
    {PlayStats::DBKEY_TAPS, StoreValueType::Long, 0, Bound::None},
    {PlayStats::DBKEY_WON_BY_TAPS, StoreValueType::Long, 0, Bound::None},
    {PlayStats::DBKEY_GEMS_FOUND, StoreValueType::Long, 0, Bound::None},
    {PlayStats::DBKEY_BROADCASTS, StoreValueType::Long, 0, Bound::None},
    {PlayStats::DBKEY_BEST_BROADCAST, StoreValueType::Long, 0, Bound::None},
    {PlayStats::DBKEY_ATTACKS_AVOIDED, StoreValueType::Long, 0, Bound::None},
    {PlayStats::DBKEY_ATTACKS_MISSED, StoreValueType::Long, 0, Bound::None},
    {PlayStats::DBKEY_SECONDS_STAGE, StoreValueType::Long, 0, Bound::None, true, Bound::Stage},
    {PlayStats::DBKEY_SECONDS_GAME, StoreValueType::Long, 0, Bound::None, true, Bound::GameNth},
    {GameDB::DBKEY_STAGE_PLAYER_LEVEL, StoreValueType::Int, 0, Bound::Level, true, Bound::Stage},
    {GameDB::DBKEY_GAME_NTH_INIT_OK, StoreValueType::Bool, 0, Bound::None, true, Bound::GameNth},
    {GameDB::DBKEY_IS_MISSION_CLEAR, StoreValueType::Bool, 0, Bound::None, true},
    {GameDB::DBKEY_MISSION_CLEAR_COUNT, StoreValueType::Int, 0, Bound::None, true},
    {GameDB::DBKEY_IS_CHAR_SCRIPT_DONE, StoreValueType::Bool, 0, Bound::None, true},
    {GameDB::DBKEY_IS_SHORT_CUT_DONE, StoreValueType::Bool, 0, Bound::None, true},
    {GameDB::DBKEY_IS_NOTICE_DONE, StoreValueType::Bool, 0, Bound::None, true},
};

// Reads the limits at each call, so the table can stay constexpr while the bounds depend on the
// caller.
std::int64_t Upper(Bound bound, const SaveLimits& limits) {
  switch (bound) {
    case Bound::None: return kNoLimit;
    case Bound::Stage: return limits.maxStageId;
    case Bound::Level: return limits.maxLevel;
    case Bound::GameNth: return limits.maxGameNth;
    case Bound::Guest: return limits.maxGuestLevel;
  }
  // The switch covers every enumerator; this return serves a value outside them.
  return kNoLimit;
}

// Exact keys first, then the longest prefix, so "game_nth" never reads as a prefix of itself.
const Rule* FindRule(std::string_view key) {
  for (const Rule& rule : kRules) {
    if (!rule.prefix && rule.key == key) return &rule;
  }
  const Rule* best = nullptr;
  for (const Rule& rule : kRules) {
    // The key must be longer than the prefix, so a bare "is_mission_clear_" with no id matches no
    // row and counts as unknown. "game_nth_init_ok_2" has no exact row and ends up at the
    // "game_nth_init_ok_" one.
    if (rule.prefix && key.size() > rule.key.size() && key.starts_with(rule.key) &&
        (!best || rule.key.size() > best->key.size())) {
      best = &rule;
    }
  }
  // Null when no row fits, which CheckEntry reports as an unknown key.
  return best;
}

void CheckSuffix(const StoreEntry& entry, const Rule& rule, const SaveLimits& limits) {
  if (rule.suffix == Bound::None) return;
  const std::string_view digits = std::string_view(entry.key).substr(rule.key.size());
  std::int64_t number = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  const std::int64_t top = Upper(rule.suffix, limits);
  // The whole rest of the key must be one number in range. With maxStageId 5, "stage_main_level_3"
  // passes; "3x" stops before the end, "0" and "6" are out of range, and a number too big for 64
  // bits sets ec.
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || number < 1 || number > top) {
    throw SaveCheckError("key \"" + entry.key + "\": the number after \"" + std::string(rule.key) +
                         "\" must be from 1 to " + std::to_string(top));
  }
}

void CheckEntry(const StoreEntry& entry, const SaveLimits& limits) {
  const Rule* rule = FindRule(entry.key);
  if (!rule) throw SaveCheckError("key \"" + entry.key + "\" is not one this game keeps");
  // The type is settled before the value, since bits is only compared as a number once the entry
  // is known to have the rule's type.
  if (rule->type != entry.type) {
    throw SaveCheckError("key \"" + entry.key + "\" must be " + std::string(StoreValueTypeName(rule->type)) +
                         ", found " + std::string(StoreValueTypeName(entry.type)));
  }
  CheckSuffix(entry, *rule, limits);
  // A Bool has no range to check, so the 0 and Bound::None in its row go unused.
  if (entry.type == StoreValueType::Bool) return;
  const std::int64_t top = Upper(rule->max, limits);
  // Both ends are allowed: with maxStageId 5, a current stage of 1 or 5 passes, while 0 and 6
  // throw.
  if (entry.bits < rule->min || entry.bits > top) {
    std::string range = "at least " + std::to_string(rule->min);
    if (top != kNoLimit) range = "from " + std::to_string(rule->min) + " to " + std::to_string(top);
    throw SaveCheckError("key \"" + entry.key + "\" must be " + range + ", found " + std::to_string(entry.bits));
  }
}

}  // namespace

void SaveCheck::Check(const StoreEntries& entries, const SaveLimits& limits) {
  // Without this an empty list would pass, as the loop would find nothing to refuse, and Restore
  // could replace the save with nothing.
  if (entries.empty()) throw SaveCheckError("the save holds nothing");
  for (const StoreEntry& entry : entries) CheckEntry(entry, limits);
}

// A key that is absent or of another type is skipped, so its field keeps the value SaveSummary
// starts with. Nothing throws for it, which lets SaveBackupKeeper::List describe backups it has
// not checked.
SaveSummary SaveCheck::Summarize(const StoreEntries& entries) {
  SaveSummary summary;
  for (const StoreEntry& entry : entries) {
    if (entry.key == GameDB::DBKEY_GAME_NTH && entry.type == StoreValueType::Int) {
      // The type test above comes first, so only an Int entry is narrowed to 32 bits; money is a
      // Long and is taken at full width.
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

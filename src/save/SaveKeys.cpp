/*
 * Holds the one table of rules for the save's keys and answers questions from it: which rule a key
 * falls under, its highest value, and which entries outlive a fresh start or leave with an export.
 * Find is the way from a stored key to its row, and the filters and SaveCheck go through it. What
 * happens to a key without a row differs by question, so each function decides that for itself.
 * The text helpers turn the same rows into a Markdown table, so the description follows the rules.
 */
#include "save/SaveKeys.h"

#include <algorithm>
#include <limits>

#include "engine/LocalAdvertService.h"
#include "save/GameDB.h"

namespace stall {

namespace {

using Owner = SaveKeyOwner;
using Type = StoreValueType;
// Import is left out, so the switches are not among the entries KeptOver carries across an import.
constexpr unsigned kSwitchKeep = SaveKeys::kByNewPlaythrough | SaveKeys::kByFromNothing;
// The sponsor break's cool-down and daily cap hold for the device, whatever the save becomes.
constexpr unsigned kDeviceKeep = kSwitchKeep | SaveKeys::kByImport;

// After the owner, a row gives the least value, the bound of the highest, whether the name is a
// prefix, the bound of the number after that prefix, and the starts the key is kept over. The
// owner does not settle that last part: "is_auto_click_enabled" is a switch but names no mask,
// unlike the three below it. A stored key needs a row here, or SaveCheck::Check refuses any save
// that holds it.
constexpr SaveKey kKeys[] = {
    {GameDB::DBKEY_MONEY_COUNT, Type::Long, Owner::Economy},
    {GameDB::DBKEY_GEM_COUNT, Type::Long, Owner::Economy},
    {GameDB::DBKEY_BOOSTER_COUNT, Type::Int, Owner::Economy},
    {GameDB::DBKEY_STREAMING_COUPON_COUNT, Type::Int, Owner::Economy},
    {GameDB::DBKEY_SUBSCRIBER_COUNT, Type::Long, Owner::Economy},
    {GameDB::DBKEY_CURR_STAGE_ID, Type::Int, Owner::Progress, 1, SaveBound::Stage},
    {GameDB::DBKEY_STAGE_PLAYER_LEVEL, Type::Int, Owner::Progress, 0, SaveBound::MainLevel, true, SaveBound::Stage},
    {GameDB::DBKEY_GEM_LEVEL, Type::Int, Owner::Progress, 0, SaveBound::GemLevel},
    {GameDB::DBKEY_MUKBANG_LEVEL, Type::Int, Owner::Progress, 0, SaveBound::MukbangLevel},
    {GameDB::DBKEY_GUEST_OPEN_LEVEL, Type::Int, Owner::Progress, 0, SaveBound::Guest},
    {GameDB::DBKEY_IS_MISSION_CLEAR, Type::Bool, Owner::Progress, 0, SaveBound::None, true},
    {GameDB::DBKEY_MISSION_CLEAR_COUNT, Type::Int, Owner::Progress, 0, SaveBound::None, true},
    {GameDB::DBKEY_IS_CHAR_SCRIPT_DONE, Type::Bool, Owner::Progress, 0, SaveBound::None, true},
    {GameDB::DBKEY_IS_SHORT_CUT_DONE, Type::Bool, Owner::Progress, 0, SaveBound::None, true},
    {GameDB::DBKEY_IS_NOTICE_DONE, Type::Bool, Owner::Progress, 0, SaveBound::None, true},
    {GameDB::DBKEY_GAME_NTH, Type::Int, Owner::Progress, 1, SaveBound::GameNth},
    {GameDB::DBKEY_GAME_NTH_INIT_OK, Type::Bool, Owner::Progress, 0, SaveBound::None, true, SaveBound::GameNth},
    {GameDB::DBKEY_IS_AUTO_CLICK_ENABLED, Type::Bool, Owner::Switch},
    {GameDB::DBKEY_IS_MUSIC_OFF, Type::Bool, Owner::Switch, 0, SaveBound::None, false, SaveBound::None, kSwitchKeep},
    {GameDB::DBKEY_IS_REDUCED_MOTION, Type::Bool, Owner::Switch, 0, SaveBound::None, false, SaveBound::None,
     kSwitchKeep},
    {GameDB::DBKEY_IS_HAPTICS_OFF, Type::Bool, Owner::Switch, 0, SaveBound::None, false, SaveBound::None, kSwitchKeep},
    {GameDB::DBKEY_STAT_TAPS, Type::Long, Owner::Statistics, 0, SaveBound::None, false, SaveBound::None,
     SaveKeys::kByNewPlaythrough},
    {GameDB::DBKEY_STAT_WON_BY_TAPS, Type::Long, Owner::Statistics, 0, SaveBound::None, false, SaveBound::None,
     SaveKeys::kByNewPlaythrough},
    {GameDB::DBKEY_STAT_GEMS_FOUND, Type::Long, Owner::Statistics, 0, SaveBound::None, false, SaveBound::None,
     SaveKeys::kByNewPlaythrough},
    {GameDB::DBKEY_STAT_BROADCASTS, Type::Long, Owner::Statistics, 0, SaveBound::None, false, SaveBound::None,
     SaveKeys::kByNewPlaythrough},
    {GameDB::DBKEY_STAT_BEST_BROADCAST, Type::Long, Owner::Statistics, 0, SaveBound::None, false, SaveBound::None,
     SaveKeys::kByNewPlaythrough},
    {GameDB::DBKEY_STAT_ATTACKS_AVOIDED, Type::Long, Owner::Statistics, 0, SaveBound::None, false, SaveBound::None,
     SaveKeys::kByNewPlaythrough},
    {GameDB::DBKEY_STAT_ATTACKS_MISSED, Type::Long, Owner::Statistics, 0, SaveBound::None, false, SaveBound::None,
     SaveKeys::kByNewPlaythrough},
    {GameDB::DBKEY_STAT_SECONDS_STAGE, Type::Long, Owner::Statistics, 0, SaveBound::None, true, SaveBound::Stage,
     SaveKeys::kByNewPlaythrough},
    {GameDB::DBKEY_STAT_SECONDS_GAME, Type::Long, Owner::Statistics, 0, SaveBound::None, true, SaveBound::GameNth,
     SaveKeys::kByNewPlaythrough},
    // The title sets it again after the start that wiped it; an import's save was not damaged.
    {GameDB::DBKEY_IS_SAVE_RECOVERED, Type::Bool, Owner::Device},
    {LocalAdvertService::DBKEY_READY_AT, Type::Long, Owner::Device, 0, SaveBound::None, false, SaveBound::None,
     kDeviceKeep},
    {LocalAdvertService::DBKEY_DAY, Type::Long, Owner::Device, 0, SaveBound::None, false, SaveBound::None,
     kDeviceKeep},
    {LocalAdvertService::DBKEY_DAY_COUNT, Type::Int, Owner::Device, 0, SaveBound::None, false, SaveBound::None,
     kDeviceKeep},
};

// Words for the table only; the numbers come from Upper. A new SaveBound needs a case in both, and
// one forgotten in Upper would count as no limit.
std::string_view BoundName(SaveBound bound) {
  switch (bound) {
    case SaveBound::None: return "";
    case SaveBound::Stage: return "the last stage";
    case SaveBound::MainLevel: return "the stage's top main level";
    case SaveBound::GemLevel: return "the top gem-luck level";
    case SaveBound::MukbangLevel: return "the top mukbang level";
    case SaveBound::GameNth: return "the last playthrough";
    case SaveBound::Guest: return "the top guest";
  }
  return "";
}

// A prefix followed by free text is shown with <id>, one followed by a bounded number with <n> and
// its range, such as "stage_main_level_<n>, n from 1 to the last stage".
std::string KeyText(const SaveKey& key) {
  std::string text = "`" + std::string(key.name);
  if (key.pattern) text += key.number == SaveBound::None ? "<id>" : "<n>";
  text += "`";
  if (key.number != SaveBound::None) text += ", n from 1 to " + std::string(BoundName(key.number));
  return text;
}

// Bool comes first because such rows also carry a minimum and no bound, and would otherwise read
// "at least 0".
std::string RangeText(const SaveKey& key) {
  if (key.type == StoreValueType::Bool) return "true or false";
  if (key.max == SaveBound::None) return "at least " + std::to_string(key.min);
  return std::to_string(key.min) + " to " + std::string(BoundName(key.max));
}

// Asks KeptOver about each start in a fixed order, so "stat_taps" gives "new playthrough" and
// "is_music_off" gives "new playthrough, start from nothing".
std::string KeptText(const SaveKey& key) {
  std::string text;
  const auto add = [&](SaveStart start, std::string_view name) {
    if (!SaveKeys::KeptOver(start, key)) return;
    if (!text.empty()) text += ", ";
    text += name;
  };
  add(SaveStart::NewPlaythrough, "new playthrough");
  add(SaveStart::FromNothing, "start from nothing");
  add(SaveStart::Import, "import (the device's value)");
  return text.empty() ? "none" : text;
}

}  // namespace

std::span<const SaveKey> SaveKeys::All() { return kKeys; }

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown key.
// Whole names are tried first, so "game_nth" finds its own row and "game_nth_init_ok_2" goes on to
// the prefixes.
const SaveKey* SaveKeys::Find(std::string_view key) {
  for (const SaveKey& rule : kKeys) {
    if (!rule.pattern && rule.name == key) return &rule;
  }
  const SaveKey* best = nullptr;
  for (const SaveKey& rule : kKeys) {
    // The key must be longer than the prefix, so a bare "is_mission_clear_" matches nothing. The
    // longest prefix wins, which keeps the result independent of row order should one prefix ever
    // begin with another.
    if (rule.pattern && key.size() > rule.name.size() && key.starts_with(rule.name) &&
        (!best || rule.name.size() > best->name.size())) {
      best = &rule;
    }
  }
  return best;
}

// Keeps the entries' order and leaves out those with no rule. For a start from nothing,
// "is_music_off" passes and "stat_taps" does not.
StoreEntries SaveKeys::KeptOver(SaveStart start, const StoreEntries& entries) {
  StoreEntries kept;
  for (const StoreEntry& entry : entries) {
    const SaveKey* rule = Find(entry.key);
    if (rule && KeptOver(start, *rule)) kept.push_back(entry);
  }
  return kept;
}

StoreEntries SaveKeys::Exported(const StoreEntries& entries) {
  StoreEntries exported;
  for (const StoreEntry& entry : entries) {
    const SaveKey* rule = Find(entry.key);
    // An entry with no rule goes along, the reverse of KeptOver.
    if (!rule || Exported(*rule)) exported.push_back(entry);
  }
  return exported;
}

// Anything not owned by the device counts, even a lone switch, and so does an unknown key. A save
// with only advert timings or the recovered mark counts as empty, as does one with no entries, and
// SaveBackupKeeper::Keep then takes no backup.
bool SaveKeys::HoldsProgress(const StoreEntries& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const StoreEntry& entry) {
    const SaveKey* rule = Find(entry.key);
    return !rule || rule->owner != SaveKeyOwner::Device;
  });
}

// The same test for callers with only key names, since the owner depends on the name alone. The
// two must change together.
bool SaveKeys::HoldsProgress(const std::vector<std::string>& keys) {
  return std::any_of(keys.begin(), keys.end(), [](const std::string& key) {
    const SaveKey* rule = Find(key);
    return !rule || rule->owner != SaveKeyOwner::Device;
  });
}

// The highest value allowed, itself included. Only MainLevel uses number, as the stage whose top
// level is wanted; CheckSuffix can pass 0 because no row bounds its key's number by MainLevel.
std::int64_t SaveKeys::Upper(SaveBound bound, const SaveLimits& limits, std::int64_t number) {
  switch (bound) {
    case SaveBound::None: return std::numeric_limits<std::int64_t>::max();
    case SaveBound::Stage: return limits.maxStageId;
    case SaveBound::MainLevel: return limits.MaxMainLevel(number);
    case SaveBound::GemLevel: return limits.maxGemLevel;
    case SaveBound::MukbangLevel: return limits.maxMukbangLevel;
    case SaveBound::GameNth: return limits.maxGameNth;
    case SaveBound::Guest: return limits.maxGuestLevel;
  }
  return std::numeric_limits<std::int64_t>::max();
}

std::string_view SaveKeys::OwnerName(SaveKeyOwner owner) {
  switch (owner) {
    case SaveKeyOwner::Economy: return "economy";
    case SaveKeyOwner::Progress: return "progress";
    case SaveKeyOwner::Switch: return "switch";
    case SaveKeyOwner::Statistics: return "statistics";
    case SaveKeyOwner::Device: return "device (not exported)";
  }
  return "";
}

std::string SaveKeys::MarkdownTable() {
  std::string table = "| key | type | range | owner | kept over |\n| --- | --- | --- | --- | --- |\n";
  // One line per row, in table order, with five cells to match the header. A "|" in any of these
  // texts would split its cell and shift the rest.
  for (const SaveKey& key : kKeys) {
    table += "| " + KeyText(key) + " | " + std::string(StoreValueTypeName(key.type)) + " | " + RangeText(key) +
             " | " + std::string(OwnerName(key.owner)) + " | " + KeptText(key) + " |\n";
  }
  return table;
}

}  // namespace stall

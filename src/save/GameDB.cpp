/*
 * Turns typed loads and saves into key operations on the one bound KeyValueStore. The named loads
 * go through LoadLong, LoadInt or LoadBool, which give the default for a missing key or one of
 * another type; the named saves go through the three matching writers. Saving a new stage or
 * playthrough number first asks SaveBackupKeeper for a backup. UseStore has to come before loads
 * and saves, since Store() throws StoreError while nothing is bound.
 */
#include "save/GameDB.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/text/Format.h"
#include "save/SaveBackupKeeper.h"

namespace stall {

namespace {

std::string PatternKey(std::string_view prefix, std::string_view id) {
  std::string key;
  // Both lengths are known, so the two appends need no further growth.
  key.reserve(prefix.size() + id.size());
  key.append(prefix).append(id);
  return key;
}

// Numbers go into keys in plain decimal: "stage_main_level_3", "game_nth_init_ok_12".
std::string PatternKey(std::string_view prefix, std::int32_t number) {
  // The longest value, -2147483648, takes 11 characters, so to_chars always has room. It writes no
  // terminator, which is why the length comes from result.ptr.
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  return PatternKey(prefix, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace

// Built on the first call and shared from then on; it starts with no store bound.
GameDB& GameDB::GetInstance() {
  static GameDB instance;
  return instance;
}

KeyValueStore& GameDB::Store() const {
  if (!store_) throw StoreError("no save store bound");
  return *store_;
}

std::int64_t GameDB::LoadLong(std::string_view key, std::int64_t defaultValue) const {
  const KeyValueStore& store = Store();
  // Asking Has first keeps a missing key an ordinary case: no copy of the save and no warning.
  // Only StoreTypeError is turned into the default below; other exceptions reach the caller.
  if (!store.Has(key)) return defaultValue;
  try {
    return store.GetLong(key);
  } catch (const StoreTypeError& error) {
    WrongType(error, std::to_string(defaultValue));
    return defaultValue;
  }
}

std::int32_t GameDB::LoadInt(std::string_view key, std::int32_t defaultValue) const {
  const KeyValueStore& store = Store();
  if (!store.Has(key)) return defaultValue;
  try {
    return store.GetInt(key);
  } catch (const StoreTypeError& error) {
    WrongType(error, std::to_string(defaultValue));
    return defaultValue;
  }
}

bool GameDB::LoadBool(std::string_view key, bool defaultValue) const {
  const KeyValueStore& store = Store();
  if (!store.Has(key)) return defaultValue;
  try {
    return store.GetBool(key);
  } catch (const StoreTypeError& error) {
    WrongType(error, defaultValue ? "true" : "false");
    return defaultValue;
  }
}

// The stored value is left alone, so the warning can come again at each load, while the copy is
// made once per bound store.
void GameDB::WrongType(const StoreTypeError& error, const std::string& defaultText) const {
  // The copy comes before the default is handed out, because the caller may go on to save over the
  // mistyped value.
  KeepSaveCopy(error.what());
  Log::Warning(std::string(error.what()) + "; it counts as its default " + defaultText);
}

// Const so that the const loads can call it; the flag and the path it remembers are mutable for
// that reason.
std::optional<std::string> GameDB::KeepSaveCopy(std::string_view why) const {
  if (copyKept_) return keptAs_;
  // Set before the attempt, so a failed copy is not tried again until UseStore clears the flag.
  // Later calls then return the empty keptAs_.
  copyKept_ = true;
  try {
    keptAs_ = Store().KeepCopy();
  } catch (const StoreError& error) {
    Log::Warning(std::string("a copy of the save could not be kept (") + error.what() + ")");
  }
  if (keptAs_) Log::Warning("save: " + std::string(why) + "; a copy of the save as it was is kept as " + *keptAs_);
  return keptAs_;
}

void GameDB::SaveLong(std::string_view key, std::int64_t value) {
  // Fetched before logging, so an unbound store throws before the log can report a save.
  KeyValueStore& store = Store();
  // Money is saved on every tap: reuse one buffer so the log line costs no allocation.
  if (Log::IsListening(LogLevel::Info)) {
    static std::string line;
    line.clear();
    line.append("Save Long ").append(key).append(" : ");
    AppendGrouped(line, value);
    Log::Info(line);
  }
  store.SetLong(key, value);
}

void GameDB::SaveInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

void GameDB::SaveBool(std::string_view key, bool value) { Store().SetBool(key, value); }

std::int64_t GameDB::LoadMoneyCount() const { return LoadLong(DBKEY_MONEY_COUNT, 0); }
void GameDB::SaveMoneyCount(std::int64_t value) { SaveLong(DBKEY_MONEY_COUNT, value); }

std::int64_t GameDB::LoadGemCount() const { return LoadLong(DBKEY_GEM_COUNT, 0); }
void GameDB::SaveGemCount(std::int64_t value) { SaveLong(DBKEY_GEM_COUNT, value); }

std::int32_t GameDB::LoadBoosterCount() const { return LoadInt(DBKEY_BOOSTER_COUNT, 0); }
void GameDB::SaveBoosterCount(std::int32_t value) { SaveInt(DBKEY_BOOSTER_COUNT, value); }

// Stages count from 1, the same lower bound that SaveCheck sets for this key.
std::int32_t GameDB::LoadCurrStageId() const { return LoadInt(DBKEY_CURR_STAGE_ID, 1); }
// The comparison uses the loaded value with its default: on a save without this key, saving 1
// equals the default 1 and takes no backup, while saving 2 does.
void GameDB::SaveCurrStageId(std::int32_t value) {
  // The save as it stood when the stage was reached, before the move's own writes.
  if (LoadCurrStageId() != value) SaveBackupKeeper::Keep(Store(), SaveBackupKeeper::WHY_STAGE);
  SaveInt(DBKEY_CURR_STAGE_ID, value);
}

// The id is appended unchanged, so "m1" is kept under "is_mission_clear_m1". A mission with no key
// yet reads as not cleared.
bool GameDB::LoadIsMissionClear(std::string_view missionId) const {
  return LoadBool(PatternKey(DBKEY_IS_MISSION_CLEAR, missionId), false);
}
void GameDB::SaveIsMissionClear(std::string_view missionId, bool value) {
  SaveBool(PatternKey(DBKEY_IS_MISSION_CLEAR, missionId), value);
}

// The default is PlayerLevelInfo::MIN_LEVEL (0); the save layer does not depend on the tables.
std::int32_t GameDB::LoadPlayerLevel(std::int32_t stageId) const {
  return LoadInt(PatternKey(DBKEY_STAGE_PLAYER_LEVEL, stageId), 0);
}
void GameDB::SavePlayerLevel(std::int32_t stageId, std::int32_t value) {
  SaveInt(PatternKey(DBKEY_STAGE_PLAYER_LEVEL, stageId), value);
}

// The default is GemLevelInfo::MIN_LEVEL (0).
std::int32_t GameDB::LoadGemLevel() const { return LoadInt(DBKEY_GEM_LEVEL, 0); }
void GameDB::SaveGemLevel(std::int32_t value) { SaveInt(DBKEY_GEM_LEVEL, value); }

std::int32_t GameDB::LoadMukbangLevel() const { return LoadInt(DBKEY_MUKBANG_LEVEL, 0); }
void GameDB::SaveMukbangLevel(std::int32_t value) { SaveInt(DBKEY_MUKBANG_LEVEL, value); }

std::int64_t GameDB::LoadSubscriberCount() const { return LoadLong(DBKEY_SUBSCRIBER_COUNT, 0); }
void GameDB::SaveSubscriberCount(std::int64_t value) { SaveLong(DBKEY_SUBSCRIBER_COUNT, value); }

// The key says coupon where the methods say ticket. Changing the key text would make existing
// saves read as 0 here.
std::int32_t GameDB::LoadTicketCount() const { return LoadInt(DBKEY_STREAMING_COUPON_COUNT, 0); }
void GameDB::SaveTicketCount(std::int32_t value) { SaveInt(DBKEY_STREAMING_COUPON_COUNT, value); }

std::int32_t GameDB::LoadGuestOpenLevel() const { return LoadInt(DBKEY_GUEST_OPEN_LEVEL, 0); }
void GameDB::SaveGuestOpenLevel(std::int32_t value) { SaveInt(DBKEY_GUEST_OPEN_LEVEL, value); }

std::int32_t GameDB::LoadMissionClearCount(std::string_view missionId) const {
  return LoadInt(PatternKey(DBKEY_MISSION_CLEAR_COUNT, missionId), 0);
}
void GameDB::SaveMissionClearCount(std::string_view missionId, std::int32_t value) {
  SaveInt(PatternKey(DBKEY_MISSION_CLEAR_COUNT, missionId), value);
}

bool GameDB::LoadIsCharScriptDone(std::string_view scriptId) const {
  return LoadBool(PatternKey(DBKEY_IS_CHAR_SCRIPT_DONE, scriptId), false);
}
void GameDB::SaveIsCharScriptDone(std::string_view scriptId, bool value) {
  SaveBool(PatternKey(DBKEY_IS_CHAR_SCRIPT_DONE, scriptId), value);
}

bool GameDB::LoadIsShortCutDone(std::string_view cutId) const {
  return LoadBool(PatternKey(DBKEY_IS_SHORT_CUT_DONE, cutId), false);
}
void GameDB::SaveIsShortCutDone(std::string_view cutId, bool value) {
  SaveBool(PatternKey(DBKEY_IS_SHORT_CUT_DONE, cutId), value);
}

// On by default, unlike the other flags here: a save that never stored the switch reads as true.
bool GameDB::LoadIsAutoClickEnabled() const { return LoadBool(DBKEY_IS_AUTO_CLICK_ENABLED, true); }
void GameDB::SaveIsAutoClickEnabled(bool value) { SaveBool(DBKEY_IS_AUTO_CLICK_ENABLED, value); }

bool GameDB::LoadIsNoticeDone(std::string_view noticeId) const {
  return LoadBool(PatternKey(DBKEY_IS_NOTICE_DONE, noticeId), false);
}
void GameDB::SaveIsNoticeDone(std::string_view noticeId, bool value) {
  SaveBool(PatternKey(DBKEY_IS_NOTICE_DONE, noticeId), value);
}

std::int32_t GameDB::LoadGameNth() const { return LoadInt(DBKEY_GAME_NTH, 1); }
// The Has test matters after a wipe. LoadGameNth gives 1 for a missing key, so starting
// playthrough 1 again would look unchanged, and take no backup, if only the numbers were compared.
void GameDB::SaveGameNth(std::int32_t value) {
  // A playthrough's start wipes the save first (in the same transaction): its backup is the one before.
  if (!Store().Has(DBKEY_GAME_NTH) || LoadGameNth() != value) {
    SaveBackupKeeper::Keep(Store(), SaveBackupKeeper::WHY_PLAYTHROUGH);
  }
  SaveInt(DBKEY_GAME_NTH, value);
}

// Each playthrough has its own flag, such as "game_nth_init_ok_2" for the second, so finishing the
// setup of one says nothing about the next.
bool GameDB::LoadGameNthInitOk(std::int32_t gameNth) const {
  return LoadBool(PatternKey(DBKEY_GAME_NTH_INIT_OK, gameNth), false);
}
void GameDB::SaveGameNthInitOk(std::int32_t gameNth, bool value) {
  SaveBool(PatternKey(DBKEY_GAME_NTH_INIT_OK, gameNth), value);
}

void GameDB::KeepSessionBackup() {
  if (sessionBackupKept_) return;
  // Set before Keep, so a call for which Keep finds nothing worth taking still uses up the
  // session's one attempt.
  sessionBackupKept_ = true;
  SaveBackupKeeper::Keep(Store(), SaveBackupKeeper::WHY_SESSION);
}

// Takes no backup itself. When SaveGameNth follows in the same transaction, its backup is read
// from the last committed entries, which still hold the old playthrough.
void GameDB::RemoveAllGameData() {
  KeyValueStore& store = Store();
  const std::optional<std::vector<std::string>> keys = store.ListKeys();
  // No list differs from an empty one: an empty list passes on and commits a transaction without
  // deletes.
  if (!keys) {
    Log::Warning("RemoveAllGameData : the save store gave no key list, nothing was deleted.");
    return;
  }
  // All or nothing: a failure part-way must not leave half a playthrough behind.
  StoreTransaction transaction(store);
  // The loop runs over its own vector of key strings, so deleting from the store does not disturb
  // it.
  for (const std::string& key : *keys) store.Delete(key);
  // Reached only once every Delete has returned without throwing.
  transaction.Commit();
}

}  // namespace stall

// The game's only way to the save store: every key, its type and its default.
// Holds no data of its own; the program binds it to one KeyValueStore at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/MissionInfo.h"
#include "engine/store/KeyValueStore.h"

namespace stall {

class GameDB : public MissionProgress {
 public:
  static constexpr std::string_view DBKEY_MONEY_COUNT = "db_money_count";
  static constexpr std::string_view DBKEY_GEM_COUNT = "db_gem_count";
  static constexpr std::string_view DBKEY_BOOSTER_COUNT = "booster_count";
  static constexpr std::string_view DBKEY_CURR_STAGE_ID = "db_curr_stage_id";
  static constexpr std::string_view DBKEY_IS_MISSION_CLEAR = "is_mission_clear_";
  static constexpr std::string_view DBKEY_STAGE_PLAYER_LEVEL = "stage_main_level_";
  static constexpr std::string_view DBKEY_GEM_LEVEL = "gem_level";
  static constexpr std::string_view DBKEY_MUKBANG_LEVEL = "mukbang_level";
  static constexpr std::string_view DBKEY_SUBSCRIBER_COUNT = "subscriber_count";
  static constexpr std::string_view DBKEY_STREAMING_COUPON_COUNT = "streaming_coupon_count";
  static constexpr std::string_view DBKEY_GUEST_OPEN_LEVEL = "guest_open_level";
  static constexpr std::string_view DBKEY_MISSION_CLEAR_COUNT = "mission_clear_count_";
  static constexpr std::string_view DBKEY_IS_CHAR_SCRIPT_DONE = "is_char_script_done_";
  static constexpr std::string_view DBKEY_IS_SHORT_CUT_DONE = "is_short_cut_done_";
  static constexpr std::string_view DBKEY_IS_AUTO_CLICK_ENABLED = "is_auto_click_enabled";
  static constexpr std::string_view DBKEY_IS_NOTICE_DONE = "is_notice_done_";
  static constexpr std::string_view DBKEY_GAME_NTH = "game_nth";
  static constexpr std::string_view DBKEY_GAME_NTH_INIT_OK = "game_nth_init_ok_";
  // The player's switches (PlayerOptions), the damaged-save mark (the title) and the statistics
  // (PlayStats); their owners read and write them. Every key's rules: save/SaveKeys.
  static constexpr std::string_view DBKEY_IS_MUSIC_OFF = "is_music_off";
  static constexpr std::string_view DBKEY_IS_REDUCED_MOTION = "is_reduced_motion";
  static constexpr std::string_view DBKEY_IS_HAPTICS_OFF = "is_haptics_off";
  static constexpr std::string_view DBKEY_IS_SAVE_RECOVERED = "is_save_recovered";
  static constexpr std::string_view DBKEY_STAT_TAPS = "stat_taps";
  static constexpr std::string_view DBKEY_STAT_WON_BY_TAPS = "stat_won_by_taps";
  static constexpr std::string_view DBKEY_STAT_GEMS_FOUND = "stat_gems_found";
  static constexpr std::string_view DBKEY_STAT_BROADCASTS = "stat_broadcasts";
  static constexpr std::string_view DBKEY_STAT_BEST_BROADCAST = "stat_best_broadcast_subscribers";
  static constexpr std::string_view DBKEY_STAT_ATTACKS_AVOIDED = "stat_attacks_avoided";
  static constexpr std::string_view DBKEY_STAT_ATTACKS_MISSED = "stat_attacks_missed";
  // Followed by the stage's or the playthrough's number.
  static constexpr std::string_view DBKEY_STAT_SECONDS_STAGE = "stat_seconds_stage_";
  static constexpr std::string_view DBKEY_STAT_SECONDS_GAME = "stat_seconds_game_";

  // The single GameDB of the process.
  static GameDB& GetInstance();

  // Binds the store every operation goes to; the program does this once at start.
  void UseStore(KeyValueStore* store) {
    store_ = store;
    copyKept_ = false;
    keptAs_.reset();
    sessionBackupKept_ = false;
  }
  bool HasStore() const { return store_ != nullptr; }
  // The bound store; throws StoreError when none is bound.
  KeyValueStore& Store() const;

  // A key of another type reads as the default, with a warning, after a copy of the save is kept.
  std::int64_t LoadLong(std::string_view key, std::int64_t defaultValue) const;
  std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue) const;
  bool LoadBool(std::string_view key, bool defaultValue) const;
  // Keeps a copy of the save as it is (once per bound store) before a value in it is replaced by a
  // safe one; why goes to the log. The copy's path, or nothing on a store that keeps no copies.
  std::optional<std::string> KeepSaveCopy(std::string_view why) const;
  void SaveLong(std::string_view key, std::int64_t value);
  void SaveInt(std::string_view key, std::int32_t value);
  void SaveBool(std::string_view key, bool value);

  std::int64_t LoadMoneyCount() const;
  void SaveMoneyCount(std::int64_t value);
  std::int64_t LoadGemCount() const;
  void SaveGemCount(std::int64_t value);
  std::int32_t LoadBoosterCount() const;
  void SaveBoosterCount(std::int32_t value);
  std::int32_t LoadCurrStageId() const;
  // A new stage first keeps a backup of the save as last committed.
  void SaveCurrStageId(std::int32_t value);
  bool LoadIsMissionClear(std::string_view missionId) const override;
  void SaveIsMissionClear(std::string_view missionId, bool value);
  std::int32_t LoadPlayerLevel(std::int32_t stageId) const;
  void SavePlayerLevel(std::int32_t stageId, std::int32_t value);
  std::int32_t LoadGemLevel() const;
  void SaveGemLevel(std::int32_t value);
  std::int32_t LoadMukbangLevel() const;
  void SaveMukbangLevel(std::int32_t value);
  std::int64_t LoadSubscriberCount() const;
  void SaveSubscriberCount(std::int64_t value);
  std::int32_t LoadTicketCount() const;
  void SaveTicketCount(std::int32_t value);
  std::int32_t LoadGuestOpenLevel() const;
  void SaveGuestOpenLevel(std::int32_t value);
  std::int32_t LoadMissionClearCount(std::string_view missionId) const override;
  void SaveMissionClearCount(std::string_view missionId, std::int32_t value);
  bool LoadIsCharScriptDone(std::string_view scriptId) const;
  void SaveIsCharScriptDone(std::string_view scriptId, bool value);
  bool LoadIsShortCutDone(std::string_view cutId) const;
  void SaveIsShortCutDone(std::string_view cutId, bool value);
  bool LoadIsAutoClickEnabled() const;
  void SaveIsAutoClickEnabled(bool value);
  bool LoadIsNoticeDone(std::string_view noticeId) const;
  void SaveIsNoticeDone(std::string_view noticeId, bool value);
  std::int32_t LoadGameNth() const;
  // A new playthrough (or one started again) first keeps a backup of the save as last committed.
  void SaveGameNth(std::int32_t value);
  bool LoadGameNthInitOk(std::int32_t gameNth) const;
  void SaveGameNthInitOk(std::int32_t gameNth, bool value);

  // A backup of the save as the session starts, once per bound store (the title calls it).
  void KeepSessionBackup();

  // Deletes every key in one transaction; with no key list, warns and deletes nothing.
  void RemoveAllGameData();

 private:
  GameDB() = default;
  GameDB(const GameDB&) = delete;
  GameDB& operator=(const GameDB&) = delete;
  void WrongType(const StoreTypeError& error, const std::string& defaultText) const;

  KeyValueStore* store_ = nullptr;
  mutable bool copyKept_ = false;
  mutable std::optional<std::string> keptAs_;
  bool sessionBackupKept_ = false;
};

}  // namespace stall

// The player's statistics, kept in new save keys of their own (additive: no existing key changes):
// taps, won earned by taps, gems found, broadcasts and the most subscribers one brought, attacks
// avoided and missed, and seconds played per stage and per playthrough.
// A tap only adds to a counter here; the counters and the seconds go to the save together, in one
// transaction every ten seconds of play and when the scene ends, so a tap writes nothing more.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "save/GameDB.h"

namespace stall {

class PlayStats : public Component {
 public:
  static constexpr std::string_view DBKEY_TAPS = GameDB::DBKEY_STAT_TAPS;
  static constexpr std::string_view DBKEY_WON_BY_TAPS = GameDB::DBKEY_STAT_WON_BY_TAPS;
  static constexpr std::string_view DBKEY_GEMS_FOUND = GameDB::DBKEY_STAT_GEMS_FOUND;
  static constexpr std::string_view DBKEY_BROADCASTS = GameDB::DBKEY_STAT_BROADCASTS;
  static constexpr std::string_view DBKEY_BEST_BROADCAST = GameDB::DBKEY_STAT_BEST_BROADCAST;
  static constexpr std::string_view DBKEY_ATTACKS_AVOIDED = GameDB::DBKEY_STAT_ATTACKS_AVOIDED;
  static constexpr std::string_view DBKEY_ATTACKS_MISSED = GameDB::DBKEY_STAT_ATTACKS_MISSED;
  static constexpr std::string_view DBKEY_SECONDS_STAGE = GameDB::DBKEY_STAT_SECONDS_STAGE;
  static constexpr std::string_view DBKEY_SECONDS_GAME = GameDB::DBKEY_STAT_SECONDS_GAME;
  static constexpr float kSaveEverySeconds = 10.0f;

  // Where the played seconds go; GameController sets them at the game's start.
  std::int32_t stageId = 1;
  std::int32_t gameNth = 1;

  void CountTap(std::int64_t won, std::int64_t gems);
  void CountBroadcast(std::int64_t newSubscribers);
  void CountAttack(bool avoided);
  // Writes what is counted and not yet saved, in one transaction; nothing when there is nothing.
  void Save();
  // Save(), and the part of a second left over is dropped: the save is about to be replaced (an
  // import, a restore), and nothing counted before must land in the one brought in.
  void SaveBeforeReplacing();

  // The statistics page: one line per figure, saved and unsaved alike.
  std::string PageText() const;

  void Update(float frameDelta) override;
  void OnDisable() override;

 private:
  std::int64_t taps_ = 0;
  std::int64_t won_ = 0;
  std::int64_t gems_ = 0;
  std::int64_t broadcasts_ = 0;
  std::int64_t bestBroadcast_ = 0;
  std::int64_t avoided_ = 0;
  std::int64_t missed_ = 0;
  float seconds_ = 0.0f;  // played and not yet saved
  float sinceSave_ = 0.0f;
};

}  // namespace stall

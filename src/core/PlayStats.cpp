/*
 * Collects play figures in memory and adds them to the saved totals in batches. The Count methods
 * and Update only change fields; Save moves those fields into the store and zeroes them, so a
 * figure is at any moment either saved or pending. PageText therefore has to add the two. Totals
 * are sums, except the best broadcast, which is a maximum.
 */
#include "core/PlayStats.h"

#include <cmath>
#include <limits>

#include "engine/text/Format.h"
#include "save/GameDB.h"

namespace stall {

namespace {

constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();

// Needs b to be zero or more: with a negative b, kTop - b would itself overflow. Testing against
// the room left avoids computing a sum that is too large.
std::int64_t Sum(std::int64_t a, std::int64_t b) { return a > kTop - b ? kTop : a + b; }

// Counters stop at the top instead of wrapping.
void Add(GameDB& db, std::string_view key, std::int64_t amount) {
  // A zero amount writes nothing, so a figure that never occurred gets no key.
  if (amount > 0) db.SaveLong(key, Sum(db.LoadLong(key, 0), amount));
}

std::string NumberedKey(std::string_view prefix, std::int32_t number) {
  return std::string(prefix) + std::to_string(number);
}

// Two units at most, the smaller remainder being cut off: 3725 s reads as 1 hour 2 minutes, 125 s
// as 2 minutes 5 seconds.
std::string Duration(std::int64_t seconds) {
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds / 60 % 60;
  if (hours > 0) return Format("{0:N0}시간 {1}분", {hours, minutes});
  return Format("{0}분 {1}초", {minutes, seconds % 60});
}

}  // namespace

void PlayStats::CountTap(std::int64_t won, std::int64_t gems) {
  taps_ = Sum(taps_, 1);
  if (won > 0) won_ = Sum(won_, won);
  if (gems > 0) gems_ = Sum(gems_, gems);
}

void PlayStats::CountBroadcast(std::int64_t newSubscribers) {
  broadcasts_ = Sum(broadcasts_, 1);
  if (newSubscribers > bestBroadcast_) bestBroadcast_ = newSubscribers;
}

void PlayStats::CountAttack(bool avoided) {
  if (avoided) avoided_ = Sum(avoided_, 1);
  else missed_ = Sum(missed_, 1);
}

void PlayStats::Save() {
  GameDB& db = GameDB::GetInstance();
  // Only whole seconds are stored. With 10.4 s played, 10 go to the save and 0.4 stays in seconds_
  // for the next time, so fractions are not lost.
  const auto wholeSeconds = static_cast<std::int64_t>(std::floor(seconds_));
  const bool any = taps_ || won_ || gems_ || broadcasts_ || bestBroadcast_ || avoided_ || missed_ || wholeSeconds;
  // Without a store the counts stay in memory, and a later Save can still write them.
  if (!any || !db.HasStore()) return;
  StoreTransaction transaction(db.Store());
  Add(db, DBKEY_TAPS, taps_);
  Add(db, DBKEY_WON_BY_TAPS, won_);
  Add(db, DBKEY_GEMS_FOUND, gems_);
  Add(db, DBKEY_BROADCASTS, broadcasts_);
  // Compared with the saved record rather than added to it.
  if (bestBroadcast_ > db.LoadLong(DBKEY_BEST_BROADCAST, 0)) db.SaveLong(DBKEY_BEST_BROADCAST, bestBroadcast_);
  Add(db, DBKEY_ATTACKS_AVOIDED, avoided_);
  Add(db, DBKEY_ATTACKS_MISSED, missed_);
  // The same seconds are credited twice, once to the stage and once to the playthrough, so both
  // ids must be right before Save runs.
  Add(db, NumberedKey(DBKEY_SECONDS_STAGE, stageId), wholeSeconds);
  Add(db, NumberedKey(DBKEY_SECONDS_GAME, gameNth), wholeSeconds);
  transaction.Commit();
  // Reached only once Commit has returned; an exception before that leaves the counts pending.
  taps_ = won_ = gems_ = broadcasts_ = bestBroadcast_ = avoided_ = missed_ = 0;
  seconds_ -= static_cast<float>(wholeSeconds);
}

void PlayStats::SaveBeforeReplacing() {
  Save();
  seconds_ = 0.0f;
}

std::string PlayStats::PageText() const {
  const GameDB& db = GameDB::GetInstance();
  const auto saved = [&db](std::string_view key) { return db.HasStore() ? db.LoadLong(key, 0) : 0; };
  const auto seconds = static_cast<std::int64_t>(seconds_);
  const std::int64_t best = std::max(saved(DBKEY_BEST_BROADCAST), bestBroadcast_);
  std::string text;
  text += Format("터치 {0:N0}번\n", {Sum(saved(DBKEY_TAPS), taps_)});
  text += Format("터치로 번 돈 {0:N0}원\n", {Sum(saved(DBKEY_WON_BY_TAPS), won_)});
  text += Format("찾은 보석 {0:N0}개\n", {Sum(saved(DBKEY_GEMS_FOUND), gems_)});
  text += Format("방송 {0:N0}번, 한 번에 구독자 최고 +{1:N0}\n", {Sum(saved(DBKEY_BROADCASTS), broadcasts_), best});
  text += Format("공격 막음 {0:N0}번, 놓침 {1:N0}번\n",
                 {Sum(saved(DBKEY_ATTACKS_AVOIDED), avoided_), Sum(saved(DBKEY_ATTACKS_MISSED), missed_)});
  const std::string stage = Duration(Sum(saved(NumberedKey(DBKEY_SECONDS_STAGE, stageId)), seconds));
  const std::string game = Duration(Sum(saved(NumberedKey(DBKEY_SECONDS_GAME, gameNth)), seconds));
  text += Format("이 스테이지 {0}, 이번 회차 {1}", {stage, game});
  return text;
}

void PlayStats::Update(float frameDelta) {
  seconds_ += frameDelta;
  sinceSave_ += frameDelta;
  if (sinceSave_ < kSaveEverySeconds) return;
  // Restarts from zero instead of subtracting the interval, so one very long frame causes a single
  // save.
  sinceSave_ = 0.0f;
  Save();
}

void PlayStats::OnDisable() { Save(); }

}  // namespace stall

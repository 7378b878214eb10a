/*
 * Prepares the save for a playthrough by wiping it and writing back what may stay. What is kept is
 * read into locals before the wipe, then the kept entries are restored and the counters written
 * over them. One transaction encloses it all, and nothing is final until the commit at the end.
 */
#include "core/GameLogics.h"

#include <algorithm>

#include "core/GameConst.h"
#include "engine/store/KeyValueStore.h"
#include "save/GameDB.h"
#include "save/SaveKeys.h"

namespace stall {

void GameLogics::InitGameNth(std::int32_t gameNth, bool keepUserMoney) {
  InitGameNth(GameDB::GetInstance(), gameNth, keepUserMoney);
}

void GameLogics::InitGameNth(GameDB& gameDB, std::int32_t gameNth, bool keepUserMoney) {
  // Read, wipe and write back as one change: a crash in between must not leave an empty save.
  StoreTransaction transaction(gameDB.Store());

  std::int64_t keptMoney = 0;
  std::int64_t keptGems = 0;
  std::int32_t keptTickets = 0;
  if (keepUserMoney) {
    // The constant acts as a ceiling: with a limit of 1000, 5000 becomes 1000 and 300 stays 300.
    keptMoney = std::min(gameDB.LoadMoneyCount(), GameConst::GAME_NTH_INIT_KEEP_MONEY_MIN);
    keptGems = gameDB.LoadGemCount();
    keptTickets = gameDB.LoadTicketCount();
  }

  // A later playthrough counts as a new one even when the money is not kept.
  const SaveStart start = keepUserMoney || gameNth > 1 ? SaveStart::NewPlaythrough : SaveStart::FromNothing;
  const StoreEntries kept = SaveKeys::KeptOver(start, gameDB.Store().CommittedEntries());
  gameDB.RemoveAllGameData();
  WriteEntries(gameDB.Store(), kept);

  if (keepUserMoney) {
    gameDB.SaveMoneyCount(keptMoney);
    gameDB.SaveGemCount(keptGems);
    gameDB.SaveTicketCount(keptTickets);
  } else {
    gameDB.SaveMoneyCount(GameConst::APP_INIT_MONEY);
    gameDB.SaveBoosterCount(GameConst::APP_INIT_BOOSTER);
    gameDB.SaveGemCount(GameConst::APP_INIT_GEM);
  }
  gameDB.SaveGameNth(gameNth);
  gameDB.SaveGameNthInitOk(gameNth, true);

  transaction.Commit();
}

}  // namespace stall

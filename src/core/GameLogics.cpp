#include "core/GameLogics.h"

#include <algorithm>

#include "core/GameConst.h"
#include "core/PlayerOptions.h"
#include "engine/store/KeyValueStore.h"
#include "save/GameDB.h"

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
    keptMoney = std::min(gameDB.LoadMoneyCount(), GameConst::GAME_NTH_INIT_KEEP_MONEY_MIN);
    keptGems = gameDB.LoadGemCount();
    keptTickets = gameDB.LoadTicketCount();
  }

  // The player's switches outlive a new start, the statistics a new playthrough.
  const StoreEntries kept = PlayerOptions::KeptOverANewStart(gameDB.Store(), keepUserMoney || gameNth > 1);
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

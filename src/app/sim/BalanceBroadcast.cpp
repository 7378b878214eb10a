/*
 * Plays a broadcast by calling the game controller's own button handlers and counting the eaten
 * plates itself. The caller asks IsReady, calls Start, lets the broadcast's seconds pass and then
 * calls Finish. Start remembers the guest level it reached, and Finish reports it in the outcome.
 */
#include "app/sim/BalanceBroadcast.h"

#include <algorithm>
#include <cmath>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "save/GameDB.h"

namespace stall {

bool BalanceBroadcast::IsReady(const GameController& gc) const {
  return gc.stageId == GameConst::MAX_STAGE_ID && gc.isClickerMode && !gc.isMukbangMode && !gc.isBoosterMode &&
         gc.playerLevel >= GameConst::MUKBANG_AVAILABLE_LEVEL &&
         gc.onAirCooltimeSpend >= GameConst::MUKBANG_COOLTIME &&
         (gc.ticketCount >= GameConst::MUKBANG_COST_TICKET || gc.gemCount >= GameConst::MUKBANG_COST_TICKET);
}

// Each pass takes the highest guest that is above the current one, at most one level past the
// opened level, and affordable in money and tickets. Gems cover missing tickets one for one: with
// 2 tickets and a cost of 5, the guest needs 3 gems, and 3 tickets are bought first.
std::int32_t BalanceBroadcast::InviteBestGuests(GameController& gc) {
  for (;;) {
    const GuestInfo* best = nullptr;
    for (const GuestInfo& guest : gc.guestInfos) {
      if (guest.level > gc.guestOpenLevel + 1 || guest.level <= gc.guestLevel) continue;
      const std::int64_t missingTickets = std::max(0, guest.costTicket - gc.ticketCount);
      if (gc.moneyCount < guest.costMoney || gc.gemCount < missingTickets) continue;
      if (best == nullptr || guest.level > best->level) best = &guest;
    }
    if (best == nullptr) return gc.guestLevel;
    const std::int32_t missing = best->costTicket - gc.ticketCount;
    if (missing > 0) gc.OnShopTicketBuyClick(missing);
    const std::int32_t before = gc.guestLevel;
    gc.OnInviteButtonClick(*best);
    // An invitation that changes nothing must end the loop, or the same guest could be chosen
    // forever.
    if (gc.guestLevel == before) return gc.guestLevel;
  }
}

std::int32_t BalanceBroadcast::FinishCountdown(GameController& gc, std::int32_t plates) {
  // HandleMukbangCountdownDone reads the plates from the broadcast screen, which this run has not got.
  gc.isMukbangMode = false;
  const std::int32_t point = gc.CalcPoint(plates);
  const std::int32_t newSubCount = GameController::CalcNewSubCount(point);
  std::int64_t total = 0;
  // On overflow the old subscriber count is kept.
  if (__builtin_add_overflow(gc.subscriberCount, std::int64_t{newSubCount}, &total)) total = gc.subscriberCount;
  gc.subscriberCount = total;
  gc.gameDB->SaveSubscriberCount(gc.subscriberCount);
  MissionInfo* mission = gc.missionInfos.Find(GameController::SUBSCRIBER_MISSION_ID);
  if (mission != nullptr && !mission->isClear && gc.subscriberCount >= GameConst::MISSION_SUBSCRIBER_COUNT) {
    gc.HandleMissionCliear(*mission);
  }
  return newSubCount;
}

bool BalanceBroadcast::Start(GameController& gc) {
  // Buys the full ticket cost, not the shortfall, which matches the gem amount IsReady asks for.
  if (gc.ticketCount < GameConst::MUKBANG_COST_TICKET) gc.OnShopTicketBuyClick(GameConst::MUKBANG_COST_TICKET);
  gc.OnOnAirButtonClick();
  // Clicker mode still being on means the broadcast did not open, so no guest is paid for.
  if (gc.isClickerMode) return false;
  guestLevel_ = InviteBestGuests(gc);
  gc.HandleMukbangStartClick();
  return true;
}

BalanceBroadcast::Outcome BalanceBroadcast::Finish(GameController& gc) {
  Outcome outcome;
  outcome.seconds = SETUP_SECONDS + EATING_SECONDS + RESULT_SECONDS;
  outcome.guestLevel = guestLevel_;
  outcome.taps = static_cast<std::int32_t>(std::floor(EATING_SECONDS * model_.tapsPerSecond));
  // The floor of 1 prevents a division by zero. At 5.5 taps per second, 18 seconds give 99 taps;
  // with 10 taps a plate that is 9 plates, and the unfinished one is dropped.
  const std::int32_t perPlate = std::max(1, gc.mukbangLevelInfo().reqClickCount);
  outcome.plates = outcome.taps / perPlate;
  outcome.newSubscribers = FinishCountdown(gc, outcome.plates);
  gc.HandleMukbangExit();
  return outcome;
}

}  // namespace stall

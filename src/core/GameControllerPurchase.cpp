// The one purchase: every paid change checks its price, pays, changes and clears what it completes
// in one store transaction, so a kill or a refused write keeps all of it or none.
#include <string_view>

#include "core/GameController.h"
#include "engine/store/KeyValueStore.h"
#include "save/GameDB.h"

namespace stall {

// Refusals come first, then the stored change, then listeners, windows and sound. Returns true
// once the change is kept, so a caller can hang further steps on it.
bool GameController::Buy(const Purchase& purchase) {
  if (!CanPay(purchase)) return false;
  if (purchase.allowed && !purchase.allowed()) return false;

  // Filled inside the transaction and read after it, to choose what to announce.
  bool clearedAny = false;
  bool totalBunsik = false;
  if (!KeepChange([&] {
    StoreTransaction transaction(DB().Store());
    Pay(purchase);
    if (purchase.apply) purchase.apply();
    if (purchase.clears != nullptr) ClearMission(*purchase.clears);
    // Comes after the payment and apply, so goals are judged by the final counters.
    const MissionsCleared completed = ClearCompletedMissions();
    clearedAny = purchase.clears != nullptr || completed.any;
    totalBunsik = completed.totalBunsik;
    transaction.Commit();
  })) {
    return false;
  }

  changed.Invoke(WhatChanged(purchase, clearedAny));
  if (purchase.shown) purchase.shown();
  if (purchase.sound) PlayBuySound();
  if (totalBunsik) ShowTotalBunsikReward();
  return true;
}

// Adds the paid currencies to the changes the purchase names itself. A cleared mission counts as a
// gem change even at a gem price of 0, because it can pay a reward.
GameChange GameController::WhatChanged(const Purchase& purchase, bool clearedAny) {
  GameChange what = purchase.changes;
  if (purchase.money != 0) what = what | GameChange::Money;
  if (purchase.tickets != 0) what = what | GameChange::Tickets;
  if (purchase.gems != 0 || clearedAny) what = what | GameChange::Gems;
  if (clearedAny) what = what | GameChange::Missions;
  return what;
}

// Reports the first shortage in the order tickets, money, gems. A shortage with an empty message
// id is refused silently.
bool GameController::CanPay(const Purchase& purchase) {
  const auto refuse = [this](std::string_view messageId) {
    if (!messageId.empty()) ShowError(messageId);
    return false;
  };
  if (ticketCount < purchase.tickets) return refuse(purchase.shortOfTickets);
  if (moneyCount < purchase.money) return refuse(purchase.shortOfMoney);
  if (gemCount < purchase.gems) return refuse(purchase.shortOfGems);
  return true;
}

// Expects CanPay to have passed and a transaction to be open. A price of 0 writes nothing.
void GameController::Pay(const Purchase& purchase) {
  if (purchase.tickets != 0) {
    ticketCount = SaturatingAdd32(ticketCount, -static_cast<std::int64_t>(purchase.tickets), "tickets");
    DB().SaveTicketCount(ticketCount);
  }
  if (purchase.money != 0) {
    moneyCount = SaturatingSub(moneyCount, purchase.money, "money");
    DB().SaveMoneyCount(moneyCount);
  }
  if (purchase.gems != 0) {
    gemCount = SaturatingSub(gemCount, purchase.gems, "gems");
    DB().SaveGemCount(gemCount);
  }
}

}  // namespace stall

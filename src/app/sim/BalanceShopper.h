// The balance player's purchases: lists what can still be bought on the stage, values each by the
// tap income it adds (measured with the game's own income rule), and buys through the game
// controller's real operations. Never changes the game state except through those operations;
// a what-if valuation restores every field it touches before it returns.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/BalanceModel.h"

namespace stall {

class GameController;

class BalanceShopper {
 public:
  struct Offer {
    enum class Kind { MainLevel, GemLevel, ShopItem, Employee, BuffEmpHire, BuffEmpUpgrade, MukbangLevel };
    Kind kind = Kind::MainLevel;
    std::string id;  // mission id, or the buff-employee type
    std::int64_t costMoney = 0;
    std::int64_t costGem = 0;
    double gain = 0.0;  // won per tap it adds (gem-luck levels: the won worth of the gems it adds)
  };

  // Gems kept back on the last stage for the tickets of the next broadcast.
  static constexpr std::int64_t TICKET_GEM_RESERVE = 6;

  explicit BalanceShopper(const BalanceModel& model) : model_(model) {}

  // Each purchase is written to trace as one line stamped with *clock (seconds), when set; both
  // must outlive the shopper.
  void SetTrace(std::ostream* trace, const double* clock) {
    trace_ = trace;
    clock_ = clock;
  }
  // The offer's name for the trace ("main level", the mission id, "hire alba").
  static std::string Describe(const Offer& offer);

  // Makes the next Shop recompute the offers (after anything that changed the income).
  void Invalidate() { dirty_ = true; }
  // Buys what the model buys now, as often as it can; returns the number of purchases.
  std::int32_t Shop(GameController& gc);
  // True when any offer of the stage, or the next stage itself, can be paid now.
  bool AnythingAffordable(GameController& gc);

 private:
  std::vector<Offer> ListOffers(GameController& gc) const;
  static bool CanPay(const GameController& gc, const Offer& offer);
  // Buys through the game's own operation; true when it went through (money or gems were spent).
  bool Buy(GameController& gc, const Offer& offer);
  std::int32_t BuyGemOffers(GameController& gc);
  std::int32_t BuyMoneyOffers(GameController& gc);
  std::int32_t BuyBoostersWithSpareGems(GameController& gc);
  // Gems held back for items, the employee and the next broadcast's tickets.
  std::int64_t GemsToKeep(GameController& gc) const;
  // The same plus every mukbang level still to buy: what boosters must not take.
  std::int64_t BoosterGemsToKeep(GameController& gc) const;
  void Refresh(GameController& gc);

  BalanceModel model_;
  std::vector<Offer> offers_;
  bool dirty_ = true;
  std::ostream* trace_ = nullptr;
  const double* clock_ = nullptr;
};

}  // namespace stall

/*
 * Chooses what the simulated player buys and buys it through the controller's click handlers.
 * ListOffers prices what is on sale and measures most gains by changing the controller's state for
 * a moment and reading the income again. The list is cached until dirty_ is set, so code that
 * changes levels, missions or the scene elsewhere must invalidate it. Shop spends gems on
 * employees and mukbang levels first, then money, then spare gems on boosters.
 */
#include "app/sim/BalanceShopper.h"

#include <algorithm>
#include <limits>

#include "core/GameConst.h"
#include "core/GameController.h"

namespace stall {

namespace {

using Offer = BalanceShopper::Offer;

bool IsLastStage(const GameController& gc) { return gc.stageId == GameConst::MAX_STAGE_ID; }

// The gain is per click, not per second. The tap rate would scale all gains alike, so leaving it
// out does not change their ranking.
double IncomeGain(const GameController& gc, std::int64_t before) {
  return static_cast<double>(gc.CalcClickMoneyCount() - before);
}

// A trial purchase: the level is raised, the income read and the level put back. The caller must
// make sure that a next level exists, as ListOffers does.
double MainLevelGain(GameController& gc, std::int64_t before) {
  gc.playerLevel += 1;
  const double gain = IncomeGain(gc, before);
  gc.playerLevel -= 1;
  return gain;
}

// Only the flag changes, and it is restored, so ListOffers can call this while it walks through
// the same missions.
double ClearGain(GameController& gc, MissionInfo& mission, std::int64_t before) {
  const bool was = mission.isClear;
  mission.isClear = true;
  const double gain = IncomeGain(gc, before);
  mission.isClear = was;
  return gain;
}

// One more hire of a buff-employee type, as OnBuffEmpBuyButtonClick counts it.
double HireGain(GameController& gc, const std::string& empType, std::int64_t before) {
  MissionInfo& first = gc.missionInfos.At(MissionInfo::GetBuffEmpMissionId(empType, 1));
  const bool wasClear = first.isClear;
  for (std::int32_t level = 1; level <= MissionInfo::BUFF_EMP_MAX_LEVEL; ++level) {
    gc.missionInfos.At(MissionInfo::GetBuffEmpMissionId(empType, level)).clearCount += 1;
  }
  // True only when this hire is the last one allowed. The effect of clearing the first mission
  // then counts towards its gain.
  if (first.clearCount == MissionInfo::BUFF_EMP_MAX_COUNT) first.isClear = true;
  const double gain = IncomeGain(gc, before);
  // Every count raised above must come down again, or merely listing offers would leave a free
  // hire behind.
  for (std::int32_t level = 1; level <= MissionInfo::BUFF_EMP_MAX_LEVEL; ++level) {
    gc.missionInfos.At(MissionInfo::GetBuffEmpMissionId(empType, level)).clearCount -= 1;
  }
  first.isClear = wasClear;
  return gain;
}

// A gem is worth what the shop's exchange pays for it; a luck level adds its chance times the mean find.
double GemLevelGain(const GameController& gc, const GemLevelInfo& current, const GemLevelInfo& next) {
  const double meanFind = 0.5 * (gc.stageInfo.gemFindCountMin + gc.stageInfo.gemFindCountMax);
  // Going from 10 to 12 percent with finds of 1 to 3 gems gives 0.02 * 2, or 0.04 gems, times the
  // exchange price.
  const double chance = static_cast<double>(next.percent - current.percent) / 100.0;
  return chance * meanFind * static_cast<double>(GameConst::EXCHANGE_MONEY);
}

}  // namespace

std::vector<Offer> BalanceShopper::ListOffers(GameController& gc) const {
  std::vector<Offer> offers;
  // One baseline serves all offers, which works because every trial helper restores the state it
  // changed.
  const std::int64_t before = gc.CalcClickMoneyCount();

  // The last level has no successor and so no offer: with 100 entries, level 99 fails this test.
  if (static_cast<std::size_t>(gc.playerLevel) + 1 < gc.playerLevelInfos.size()) {
    const auto& next = gc.playerLevelInfos[static_cast<std::size_t>(gc.playerLevel) + 1];
    offers.push_back({Offer::Kind::MainLevel, "", next->cost, 0, MainLevelGain(gc, before)});
  }
  if (static_cast<std::size_t>(gc.gemLevel) + 1 < gc.gemLevelInfos.size()) {
    const auto& next = gc.gemLevelInfos[static_cast<std::size_t>(gc.gemLevel) + 1];
    offers.push_back({Offer::Kind::GemLevel, "", next->cost, 0, GemLevelGain(gc, gc.gemLevelInfo(), *next)});
  }

  const MissionInfo* employ = gc.GetEmployMissionInfo();
  for (auto& [id, mission] : gc.missionInfos) {
    if (mission.isClear) continue;
    const bool isAutoAvoid = mission.buffType == MissionInfo::BUFF_TYPE_AUTO_AVOID;
    const bool levelOk = gc.playerLevel >= GameConst::EMPLOY_REQ_LEVEL;
    if (mission.missionType == MissionInfo::MISSION_TYPE_SHOP) {
      if (isAutoAvoid && !levelOk) continue;
      // Items may cost money, gems or both. Employees below cost gems only and carry no gain, so
      // BuyMoneyOffers passes over them.
      offers.push_back({Offer::Kind::ShopItem, id, mission.costMoney, mission.costGem, ClearGain(gc, mission, before)});
    } else if (&mission == employ && levelOk) {
      offers.push_back({Offer::Kind::Employee, id, 0, mission.costGem, 0.0});
    }
  }

  if (!IsLastStage(gc)) return offers;
  for (std::string_view type : MissionInfo::BUFF_EMP_TYPES) {
    const std::string empType(type);
    const MissionInfo& first = gc.missionInfos.At(MissionInfo::GetBuffEmpMissionId(empType, 1));
    // A type is either hired or upgraded, never both at once: upgrades appear only when the hire
    // count is full.
    if (first.clearCount < MissionInfo::BUFF_EMP_MAX_COUNT) {
      offers.push_back({Offer::Kind::BuffEmpHire, empType, first.costMoney, 0, HireGain(gc, empType, before)});
      continue;
    }
    const std::int32_t level = gc.GetCurrentBuffEmpLevel(empType);
    if (level >= MissionInfo::BUFF_EMP_MAX_LEVEL) continue;
    MissionInfo& next = gc.missionInfos.At(MissionInfo::GetBuffEmpMissionId(empType, level + 1));
    offers.push_back({Offer::Kind::BuffEmpUpgrade, empType, next.costMoney, 0, ClearGain(gc, next, before)});
  }
  if (static_cast<std::size_t>(gc.mukbangLevel) + 1 < gc.mukbangLevelInfos.size()) {
    const auto& next = gc.mukbangLevelInfos[static_cast<std::size_t>(gc.mukbangLevel) + 1];
    offers.push_back({Offer::Kind::MukbangLevel, "", 0, next->gemCost, 0.0});
  }
  return offers;
}

bool BalanceShopper::CanPay(const GameController& gc, const Offer& offer) {
  return gc.moneyCount >= offer.costMoney && gc.gemCount >= offer.costGem;
}

bool BalanceShopper::Buy(GameController& gc, const Offer& offer) {
  const std::int64_t money = gc.moneyCount;
  const std::int64_t gems = gc.gemCount;
  const std::int32_t level = gc.playerLevel;
  switch (offer.kind) {
    case Offer::Kind::MainLevel:
      gc.OnMainLevelupClick();
      break;
    case Offer::Kind::GemLevel:
      gc.OnGemLevelupClick();
      break;
    case Offer::Kind::ShopItem:
      gc.OnShopItemBuyClick(gc.missionInfos.At(offer.id));
      break;
    case Offer::Kind::Employee:
      gc.OnEmployBuyClick(offer.id);
      break;
    case Offer::Kind::BuffEmpHire:
      gc.OnBuffEmpBuyButtonClick(offer.id, gc.GetCurrentBuffEmpLevel(offer.id));
      break;
    case Offer::Kind::BuffEmpUpgrade:
      gc.OnBuffEmpUpgradeButtonClick(offer.id);
      break;
    case Offer::Kind::MukbangLevel:
      gc.OnMukbangLevelUpButtonClick();
      break;
  }
  // Success is read from what changed, not from the handler. The buying loops depend on this: if a
  // refused purchase counted as done, they would try it again without end.
  const bool done = gc.moneyCount != money || gc.gemCount != gems || gc.playerLevel != level;
  if (done && trace_ != nullptr) {
    *trace_ << "[" << static_cast<long>(clock_ != nullptr ? *clock_ : 0.0) << " s] stage " << gc.stageId
            << " level " << gc.playerLevel << ": bought " << Describe(offer) << " for " << offer.costMoney << " won, "
            << offer.costGem << " gems (money left " << gc.moneyCount << ", gems " << gc.gemCount << ")\n";
  }
  return done;
}

// The switch has no default label, so compilers that check enum switches can point out a new kind.
// Items and employees are described by their id.
std::string BalanceShopper::Describe(const Offer& offer) {
  switch (offer.kind) {
    case Offer::Kind::MainLevel:
      return "main level";
    case Offer::Kind::GemLevel:
      return "gem-luck level";
    case Offer::Kind::MukbangLevel:
      return "mukbang level";
    case Offer::Kind::BuffEmpHire:
      return "hire " + offer.id;
    case Offer::Kind::BuffEmpUpgrade:
      return "upgrade " + offer.id;
    case Offer::Kind::ShopItem:
    case Offer::Kind::Employee:
      break;
  }
  return offer.id;
}

void BalanceShopper::Refresh(GameController& gc) {
  if (!dirty_) return;
  offers_ = ListOffers(gc);
  dirty_ = false;
}

std::int64_t BalanceShopper::GemsToKeep(GameController& gc) const {
  std::int64_t keep = 0;
  if (const MissionInfo* employ = gc.GetEmployMissionInfo(); employ != nullptr && !employ->isClear) {
    // Takes the dearest single goal, not the sum: an employee at 30 gems and items at 50 and 20
    // keep 50. Only the last stage adds the ticket reserve on top.
    keep = std::max<std::int64_t>(keep, employ->costGem);
  }
  for (const auto& [id, mission] : gc.missionInfos) {
    if (!mission.isClear && mission.missionType == MissionInfo::MISSION_TYPE_SHOP) {
      keep = std::max<std::int64_t>(keep, mission.costGem);
    }
  }
  if (IsLastStage(gc)) keep += TICKET_GEM_RESERVE;
  return keep;
}

std::int64_t BalanceShopper::BoosterGemsToKeep(GameController& gc) const {
  std::int64_t keep = GemsToKeep(gc);
  // Every mukbang level still to buy is a stage-6 goal: boosters get only what is left after them.
  for (std::size_t level = static_cast<std::size_t>(std::max(gc.mukbangLevel, 0)) + 1;
       level < gc.mukbangLevelInfos.size(); ++level) {
    // These costs are summed: with 50 to keep and two levels left at 10 and 20, boosters may not
    // touch the first 80 gems.
    keep += gc.mukbangLevelInfos[level]->gemCost;
  }
  return keep;
}

std::int32_t BalanceShopper::BuyGemOffers(GameController& gc) {
  std::int32_t bought = 0;
  for (bool again = true; again;) {
    again = false;
    Refresh(gc);
    for (const Offer& offer : offers_) {
      const bool isMukbang = offer.kind == Offer::Kind::MukbangLevel;
      if (offer.kind != Offer::Kind::Employee && !isMukbang) continue;
      // Mukbang levels take only the gems no item, employee or next broadcast is waiting for.
      const std::int64_t reserve = isMukbang ? GemsToKeep(gc) : 0;
      // An employee needs just its price, while a mukbang level at 20 with a reserve of 50 needs
      // 70 gems in hand.
      if (gc.gemCount < offer.costGem + reserve || !Buy(gc, offer)) continue;
      ++bought;
      dirty_ = true;
      again = true;
      // Leaves the loop before the list is rebuilt, since Refresh replaces the vector being
      // walked. The new pass then sees the offers that this purchase opened up.
      break;
    }
  }
  return bought;
}

std::int32_t BalanceShopper::BuyMoneyOffers(GameController& gc) {
  // With every mission done, the money goes to the next stage's price.
  if (!IsLastStage(gc) && gc.IsAllMissionClear()) return 0;
  std::int32_t bought = 0;
  for (;;) {
    Refresh(gc);
    const Offer* pick = nullptr;
    double bestRatio = -1.0;
    for (const Offer& offer : offers_) {
      // Offers without a money price belong to BuyGemOffers. One that lacks gems is skipped, so
      // that it does not hold up spending the money.
      if (offer.costMoney <= 0 || gc.gemCount < offer.costGem) continue;
      if (model_.buyOrder == BalanceModel::BuyOrder::CheapestFirst) {
        if (pick == nullptr || offer.costMoney < pick->costMoney) pick = &offer;
        continue;
      }
      // Income offers by income per won; those adding nothing only once none is left.
      // (cheapest first among the latter: their key is minus the price, below every income ratio).
      const double ratio = offer.gain > 0.0 ? offer.gain / static_cast<double>(offer.costMoney)
                                            : -static_cast<double>(offer.costMoney);
      if (pick == nullptr || ratio > bestRatio) {
        pick = &offer;
        bestRatio = ratio;
      }
    }
    // The favourite is chosen before the money is checked, so the player saves up for it instead
    // of buying something cheaper meanwhile.
    if (pick == nullptr || !CanPay(gc, *pick) || !Buy(gc, *pick)) return bought;
    ++bought;
    dirty_ = true;
  }
}

std::int32_t BalanceShopper::BuyBoostersWithSpareGems(GameController& gc) {
  if (!model_.buysBoostersWithGems) return 0;
  // Includes the price of one booster, so the reserve is still whole after each purchase: with 50
  // to keep and a price of 10, buying starts at 60 gems.
  const std::int64_t keep = BoosterGemsToKeep(gc) + GameConst::SHOP_BOOSTER_GEM_COST;
  while (gc.boosterCount < 2 && gc.gemCount >= keep) {
    const std::int32_t boosters = gc.boosterCount;
    gc.HandleBoosterBuy();
    // A refused purchase leaves the stock unchanged, and without this exit the loop would not end.
    if (gc.boosterCount == boosters) break;
  }
  return 0;  // boosters are not counted as purchases
}

std::int32_t BalanceShopper::Shop(GameController& gc) {
  // Gem offers go first, so an employee gets its gems before an item that costs both currencies
  // can take them. Boosters come last and see only what is left.
  std::int32_t bought = BuyGemOffers(gc);
  bought += BuyMoneyOffers(gc);
  BuyBoostersWithSpareGems(gc);
  return bought;
}

// Judges by price alone, not by what Shop would choose: a player who saves for a dear item while a
// cheap one is payable is not waiting. With the missions done, only the next stage's price counts.
bool BalanceShopper::AnythingAffordable(GameController& gc) {
  if (!IsLastStage(gc) && gc.IsAllMissionClear()) return gc.moneyCount >= gc.stageInfo.nextStageCost;
  Refresh(gc);
  for (const Offer& offer : offers_) {
    if (CanPay(gc, offer)) return true;
  }
  return false;
}

}  // namespace stall

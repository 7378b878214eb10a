// The shop: items paid in won and gems, boosters for gems, gems for won, gems for streaming tickets.
// Each buy is one purchase (GameControllerPurchase.cpp); the stall, the windows and the one-time item script follow.
#include <string>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/text/Format.h"
#include "play/AttackerAvoidController.h"
#include "play/SceneryController.h"
#include "save/GameDB.h"
#include "ui/CharacterScriptPlayer.h"
#include "engine/Int32Arg.h"
#include "engine/widgets/MessageWindow.h"

namespace stall {

void GameController::OnShopItemBuyClick(MissionInfo& mission) {
  const bool isAutoAvoidItem = mission.buffType == MissionInfo::BUFF_TYPE_AUTO_AVOID;
  Purchase item;
  item.money = mission.costMoney;
  item.gems = mission.costGem;
  item.allowed = [&] {
    // A bought item stays bought: paying again would only repay its gem reward.
    if (mission.isClear) return false;
    if (isAutoAvoidItem && playerLevel < GameConst::EMPLOY_REQ_LEVEL) {
      const std::string text = Format(RequireMessage("req_buy_auto_level"), {GameConst::EMPLOY_REQ_LEVEL});
      if (errorMessageWindow) errorMessageWindow->ShowMessage(text, {});
      return false;
    }
    return true;
  };
  item.clears = &mission;
  item.changes = GameChange::ShopItems;
  item.shown = [&] {
    if (sceneryController) sceneryController->CreateShopItem(mission.missionId);
    if (isAutoAvoidItem) {
      isAutoAvoidMode = true;
      if (attackAvoidController) attackAvoidController->SetUIVisible(false);
    }
  };
  if (!Buy(item)) return;

  const std::string scriptId = Format("mission_{0}", {mission.missionId});
  if (charScriptInfos.Contains(scriptId) && !DB().LoadIsCharScriptDone(scriptId)) {
    if (shopWindow) shopWindow->CloseWindow();
    const auto playScript = [this, scriptId] {
      if (charScriptPlayer) charScriptPlayer->Play(scriptId, {});
    };
    // The total-bunsik notice this purchase opened comes first; its OK brings the item's lines,
    // which would otherwise cover the notice's button.
    if (noticeMessageWindow && noticeMessageWindow->IsOpen() && !noticeMessageWindow->resultHandler) {
      noticeMessageWindow->resultHandler = [playScript](bool) { playScript(); };
    } else {
      playScript();
    }
    DB().SaveIsCharScriptDone(scriptId, true);
  }
}

void GameController::HandleBoosterBuy() {
  Purchase booster;
  booster.gems = GameConst::SHOP_BOOSTER_GEM_COST;
  booster.apply = [this] {
    boosterCount = SaturatingAdd32(boosterCount, GameConst::SHOP_BOOSTER_SP, "boosters");
    DB().SaveBoosterCount(boosterCount);
  };
  booster.changes = GameChange::Boosters;
  Buy(booster);
}

void GameController::OnShopExchangeClick() {
  Purchase exchange;
  exchange.gems = GameConst::EXCHANGE_GEM;
  exchange.shortOfGems = "req_gem";
  exchange.apply = [this] {
    moneyCount = SaturatingAdd(moneyCount, GameConst::EXCHANGE_MONEY, "money");
    DB().SaveMoneyCount(moneyCount);
  };
  exchange.changes = GameChange::Money;
  Buy(exchange);
}

void GameController::OnShopTicketBuyClick(std::int32_t ticket) {
  // A count below 1 would hand out gems for tickets taken away.
  if (ticket < 1) {
    Log::Warning("OnShopTicketBuyClick: ticket count " + std::to_string(ticket) + " is below 1; nothing bought");
    return;
  }
  Purchase tickets;
  tickets.gems = ticket;
  tickets.shortOfGems = "req_gem";
  tickets.apply = [this, ticket] {
    ticketCount = SaturatingAdd32(ticketCount, ticket, "tickets");
    DB().SaveTicketCount(ticketCount);
  };
  tickets.changes = GameChange::Tickets;
  Buy(tickets);
}

// The text key is the mission id behind "shop_", so an item with id "12" reads "shop_12".
std::string GameController::GetShopDetailMessage(const MissionInfo& ms) const {
  return GetMessage("shop_" + ms.missionId);
}

void GameController::RegisterShopActions(ActionRegistry& r, const std::string& prefix) {
  // The lambdas copy this string; a captured reference to the parameter could dangle by the time
  // an operation runs.
  const std::string p = prefix;
  RegisterOperation(r, p + "OnShopItemBuyClick", [this, p](const ActionArgs& a) {
    // The mission is looked up when the operation runs, not when it is registered, so a table
    // loaded later is the one used.
    OnShopItemBuyClick(missionInfos.At(ActionRegistry::TextArg(a, 0, p + "OnShopItemBuyClick")));
  });
  RegisterOperation(r, p + "HandleBoosterBuy", [this](const ActionArgs&) { HandleBoosterBuy(); });
  RegisterOperation(r, p + "OnShopExchangeClick", [this](const ActionArgs&) { OnShopExchangeClick(); });
  RegisterOperation(r, p + "OnShopTicketBuyClick", [this, p](const ActionArgs& a) {
    OnShopTicketBuyClick(Int32Arg(a, 0, p + "OnShopTicketBuyClick"));
  });
}

}  // namespace stall

// Broadcasts on the last stage: the on-air button and its cool time, paying for a broadcast,
// inviting a guest, and turning emptied plates into points and subscribers.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "core/GameTimer.h"
#include "core/PlayStats.h"
#include "engine/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Format.h"
#include "play/AttackerAvoidController.h"
#include "play/BoosterController.h"
#include "play/MukbangController.h"
#include "save/GameDB.h"
#include "ui/GameUIController.h"
#include "engine/Int32Arg.h"
#include "engine/widgets/MessageWindow.h"

namespace stall {

namespace {

// Used both for the ticket tests before a hot broadcast and for the price in ReadyMukbang, so the
// price asked and the price paid stay equal.
constexpr std::int32_t kHotMukbangFactor = 2;

// Float to int32 toward zero, held at the limits: a cast of an out-of-range float is undefined.
std::int32_t TruncateToInt32(float value) {
  constexpr float kTop = 2147483648.0f;  // 2^31, the first float past int32
  // NaN fails both comparisons below and would reach the cast, so it is caught first.
  if (std::isnan(value)) return 0;
  if (value >= kTop) return std::numeric_limits<std::int32_t>::max();
  // Strictly less: -2^31 itself fits int32 and goes through the cast.
  if (value < -kTop) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

// A finished cool time leads to a normal broadcast at the single ticket price. During the cool
// time the player is asked whether to pay double for a hot one, and the answer arrives in
// OnHotAirResult.
void GameController::OnOnAirButtonClick() {
  if (isMukbangMode) return;
  if (onAirCooltimeSpend >= GameConst::MUKBANG_COOLTIME) {
    if (ticketCount >= GameConst::MUKBANG_COST_TICKET) {
      ReadyMukbang(false);
    } else {
      ShowError("req_ticket");
    }
    return;
  }
  // A format: without its text the question is never asked, so no blank window can spend tickets.
  const std::string question =
      Format(RequireMessage("req_on_air_cooltime"), {kHotMukbangFactor * GameConst::MUKBANG_COST_TICKET});
  if (okMessageWindow) okMessageWindow->ShowMessage(question, [this](bool result) { OnHotAirResult(result); });
}

// The tickets are tested here and not before the question, so the test uses the count at the
// moment of the answer.
void GameController::OnHotAirResult(bool result) {
  if (!result) return;
  if (ticketCount >= kHotMukbangFactor * GameConst::MUKBANG_COST_TICKET) {
    ReadyMukbang(true);
  } else {
    ShowError("req_ticket");
  }
}

// Pays for the broadcast and turns the scene over to it. The countdown does not begin here:
// isMukbangMode stays off until HandleMukbangStartClick.
void GameController::ReadyMukbang(bool isHot) {
  const std::int32_t price = GameConst::MUKBANG_COST_TICKET * (isHot ? kHotMukbangFactor : 1);
  // The buttons test the tickets first; a direct call must not drive the count below zero.
  if (ticketCount < price) {
    Log::Warning(Format("ReadyMukbang: {0} tickets, {1} needed; nothing done", {ticketCount, price}));
    return;
  }
  // The payment comes first; if it is not kept, the method ends with the mode, the timers and the
  // visible scene untouched.
  if (!KeepChange([&] {
    ticketCount -= price;
    DB().SaveTicketCount(ticketCount);
  })) {
    return;
  }
  // Set before any guest can be invited, because OnInviteButtonClick passes it to GetCostTicket.
  isHotMukbang = isHot;
  changed.Invoke(GameChange::Tickets);
  if (gameUIController) gameUIController->RefreshOnAirSlider(GameConst::MUKBANG_COOLTIME);
  isClickerMode = false;
  // Removes the schedule but leaves onAirCooltimeSpend as it is; the count restarts from 0 in
  // HandleMukbangExit.
  StopMukbangCoolTimer();
  // No guest yet: CalcPoint applies a guest's buff only for a level above 0, which a paid
  // invitation sets.
  guestLevel = 0;
  // Switching the clock off freezes the stall's schedules where they stand, and HandleMukbangExit
  // lets them go on.
  if (gameTimer) gameTimer->SetTimerOn(false);
  SetGameVisible(false);
  if (mukbangController) {
    if (mukbangController->onAirButton) mukbangController->onAirButton->Hide();
    mukbangController->Init(this);
    mukbangController->SetMukbangVisible(true);
  }
}

void GameController::OnInviteButtonClick(const GuestInfo& guest) {
  // Guests open one level at a time: with guestOpenLevel 2, levels up to 3 can be invited and
  // level 4 is ignored. The sum is made in 64 bits so the highest int32 level cannot overflow.
  if (static_cast<std::int64_t>(guestOpenLevel) + 1 < guest.level) return;
  const std::int32_t ticketCost = guest.GetCostTicket(isHotMukbang);
  if (ticketCount < ticketCost) {
    ShowError("req_invite_ticket");
    return;
  }
  if (moneyCount < guest.costMoney) {
    ShowError("req_money");
    return;
  }
  Purchase invite;
  invite.tickets = ticketCost;
  invite.shortOfTickets = "req_invite_ticket";
  invite.money = guest.costMoney;
  invite.shortOfMoney = "req_money";
  // Capturing guest by reference is enough, since Buy runs apply and shown before it returns.
  invite.apply = [this, &guest] {
    // Inviting a lower guest again must not take the open level back.
    if (guest.level <= guestOpenLevel) return;
    guestOpenLevel = guest.level;
    DB().SaveGuestOpenLevel(guestOpenLevel);
  };
  // Runs after the purchase is stored, so a refused one leaves the current guest in place.
  // guestLevel lasts for this broadcast and is not saved here.
  invite.shown = [this, &guest] {
    guestLevel = guest.level;
    if (mukbangController) mukbangController->RefreshGuestCharacter();
    if (inviteWindow) inviteWindow->CloseWindow();
  };
  Buy(invite);
}

void GameController::HandleMukbangStartClick() {
  isMukbangMode = true;
  if (mukbangController) mukbangController->StartMukbang();
}

// Turns the plates into points, the points into new subscribers, and stores the result. With 20
// points from the plates and a guest buff of 150, the points become 30 and the new subscribers
// 3000.
void GameController::HandleMukbangCountdownDone() {
  isMukbangMode = false;
  if (boosterController) boosterController->StopBooster();

  const std::int32_t plates = mukbangController ? mukbangController->GetEmptyPlateCount() : 0;
  const std::int32_t point = CalcPoint(plates);
  const std::int32_t newSubCount = CalcNewSubCount(point);
  MissionsCleared cleared;
  if (!KeepChange([&] {
    // The subscribers and the goal they reach are one change.
    StoreTransaction transaction(DB().Store());
    // The new total is in place before ClearCompletedMissions runs, so a goal reached by this
    // broadcast is cleared in the same transaction.
    subscriberCount = SaturatingAdd(subscriberCount, newSubCount, "subscribers");
    DB().SaveSubscriberCount(subscriberCount);
    cleared = ClearCompletedMissions();
    transaction.Commit();
  })) {
    return;
  }
  // Counted after the change is kept, so a broadcast whose result was refused does not enter the
  // statistics.
  if (playStats) playStats->CountBroadcast(newSubCount);

  const std::int32_t buff = CalcSubscriberBuff(subscriberCount);
  if (mukbangController) mukbangController->HandleResult(newSubCount, subscriberCount, buff);
  // Clearing a mission can also pay gems, so listeners are told of gems and missions along with
  // the subscribers.
  changed.Invoke(cleared.any ? GameChange::Subscribers | GameChange::Gems | GameChange::Missions
                             : GameChange::Subscribers);
  if (cleared.totalBunsik) ShowTotalBunsikReward();
}

// Undoes what ReadyMukbang did to the scene, then starts the cool time from 0.
void GameController::HandleMukbangExit() {
  isClickerMode = true;
  isMukbangMode = false;
  if (gameTimer) gameTimer->SetTimerOn(true);
  SetGameVisible(true);
  if (gameUIController) gameUIController->RefreshNextStageUI();
  if (mukbangController) mukbangController->HandleMukbangExit();
  StartMukbangCoolTimer();
}

void GameController::StartMukbangCoolTimer() {
  onAirCooltimeSpend = 0;
  if (mukbangTimer) {
    // One firing a second, MUKBANG_COOLTIME times, so the last firing brings the count up to the
    // full cool time. Setting the schedule again under the same name replaces the old one, so two
    // never count together.
    mukbangTimer->SetSchedule(ON_AIR_COOLTIME_SCHEDULE, 1.0f, GameConst::MUKBANG_COOLTIME,
                              [this](float gameTime) { OnOnAirTimer(gameTime); });
  }
}

void GameController::StopMukbangCoolTimer() {
  if (mukbangTimer) mukbangTimer->RemoveSchedule(ON_AIR_COOLTIME_SCHEDULE);
}

void GameController::OnOnAirTimer(float /*gameTime*/) {
  onAirCooltimeSpend = SaturatingAdd32(onAirCooltimeSpend, 1, "on-air cool time");
  // What is left to wait: with a cool time of 3, the three firings show 2, 1 and 0.
  const std::int64_t remain = static_cast<std::int64_t>(GameConst::MUKBANG_COOLTIME) - onAirCooltimeSpend;
  if (remain >= 0 && gameUIController) {
    gameUIController->RefreshOnAirTimeLabel(static_cast<std::int32_t>(remain));
    gameUIController->RefreshOnAirSlider(static_cast<std::int32_t>(remain));
  }
}

// The first band that holds the plate count gives the points, so the order of the table matters
// where bands overlap. A clearMax of 0 or less means no upper end, and a count outside the bands
// gives 0.
std::int32_t GameController::CalcPoint(std::int32_t plateCount) const {
  std::int32_t point = 0;
  for (const MukbangPointInfo& band : mukbangPointInfos) {
    if (band.clearMin <= plateCount && (band.clearMax <= 0 || plateCount <= band.clearMax)) {
      point = band.point;
      break;
    }
  }
  if (guestLevel > 0) {
    // The buff is a percentage of the points, not an addition to them: 25 points with a buff of 50
    // give 12.5, cut to 12.
    const float share = static_cast<float>(guestInfo().buff) * 0.01f;
    point = TruncateToInt32(share * static_cast<float>(point));
  }
  return point;
}

std::int32_t GameController::CalcNewSubCount(std::int32_t point) {
  // Widened before multiplying: 30,000,000 points would give 3,000,000,000, which is past int32.
  return SaturatingAdd32(0, static_cast<std::int64_t>(point) * 100, "new subscribers");
}

void GameController::SetGameVisible(bool visible) {
  if (gameUIController) gameUIController->SetGameVisible(visible);
  // The last stage has no attack-avoid game: its controls stay hidden either way.
  if (attackAvoidController) attackAvoidController->SetUIVisible(false);
}

void GameController::RegisterMukbangActions(ActionRegistry& r, const std::string& prefix) {
  const auto add = [&](const char* name, std::function<void(const ActionArgs&)> action) {
    RegisterOperation(r, prefix + name, std::move(action));
  };
  add("OnOnAirButtonClick", [this](const ActionArgs&) { OnOnAirButtonClick(); });
  // The full action name is copied into the handler, which runs after prefix may be gone, and is
  // passed to the argument reader.
  add("OnHotAirResult",
      [this, n = prefix + "OnHotAirResult"](const ActionArgs& a) { OnHotAirResult(ActionRegistry::BoolArg(a, 0, n)); });
  add("ReadyMukbang",
      [this, n = prefix + "ReadyMukbang"](const ActionArgs& a) { ReadyMukbang(ActionRegistry::BoolArg(a, 0, n)); });
  add("OnInviteButtonClick", [this, n = prefix + "OnInviteButtonClick"](const ActionArgs& a) {
    const std::int32_t level = Int32Arg(a, 0, n);
    // The argument is a guest's level, not a position in the list. The guest handed on is the
    // list's own record, so it outlives the purchase.
    for (const GuestInfo& guest : guestInfos) {
      if (guest.level == level) {
        OnInviteButtonClick(guest);
        return;
      }
    }
    throw ActionError(n + ": no guest of level " + std::to_string(level) + " in Json/Guest_cost");
  });
  add("HandleMukbangStartClick", [this](const ActionArgs&) { HandleMukbangStartClick(); });
  add("HandleMukbangCountdownDone", [this](const ActionArgs&) { HandleMukbangCountdownDone(); });
  add("HandleMukbangExit", [this](const ActionArgs&) { HandleMukbangExit(); });
  add("StartMukbangCoolTimer", [this](const ActionArgs&) { StartMukbangCoolTimer(); });
  add("StopMukbangCoolTimer", [this](const ActionArgs&) { StopMukbangCoolTimer(); });
}

}  // namespace stall

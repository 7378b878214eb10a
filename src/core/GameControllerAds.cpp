// The advert button: the question, the request, and the reward or the reason there is none.
#include <string>

#include "core/GameController.h"
#include "engine/LocalAdvertService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Format.h"
#include "save/GameDB.h"
#include "engine/widgets/MessageWindow.h"

namespace stall {

namespace {

// The question and the payout both fetch the reward here, so the amounts promised and paid come
// from one table entry. A missing entry throws, so callers need no null test.
const InAppInfo& RequireReward(const GameController& controller) {
  const InAppInfo* reward = controller.GetInAppInfo(InAppInfo::ACTION_VIEW_AD);
  if (reward == nullptr) throw std::runtime_error("reward \"view_AD\" is not in Json/In_app");
  return *reward;
}

}  // namespace

// Starts a chain of callbacks: the question's answer goes to OnAdMsgResult, which asks for the
// advert, and its outcome ends in OnAdResult, where the reward is paid.
void GameController::OnAdButtonClick() {
  // Asked too early, the player hears why before any question.
  if (adsController != nullptr && adsController->SecondsUntilReady() != 0) {
    OnAdResult(AdsController::Result::NOT_READY);
    return;
  }
  const InAppInfo& reward = RequireReward(*this);
  const std::string text =
      Format(RequireMessage("show_ad_dialog"), {reward.gemCount, reward.boosterCount, reward.ticketCount});
  if (okMessageWindow) okMessageWindow->ShowMessage(text, [this](bool result) { OnAdMsgResult(result); });
}

void GameController::OnAdMsgResult(bool result) {
  if (!result) return;
  // With no controller OnAdResult sees a wait of 0, so the player gets the plain "ad_not_ready"
  // text and no countdown.
  if (adsController == nullptr) {
    OnAdResult(AdsController::Result::NOT_READY);
    return;
  }
  adsController->ShowAd(AD_PLACEMENT_ID, [this](AdsController::Result outcome) { OnAdResult(outcome); });
}

void GameController::OnAdResult(AdsController::Result result) {
  switch (result) {
    case AdsController::Result::NOT_READY: {
      const std::int64_t wait = adsController != nullptr ? adsController->SecondsUntilReady() : 0;
      // This special value is tested before wait > 0, so it is never formatted as a waiting time.
      if (wait == LocalAdvertService::NOT_TODAY) {
        ShowError("ad_daily_cap");
      } else if (wait > 0 && errorMessageWindow != nullptr) {
        errorMessageWindow->ShowMessage(Format(RequireMessage("ad_cooldown"), {AdsController::WaitText(wait)}), {});
      } else {
        ShowError("ad_not_ready");
      }
      return;
    }
    case AdsController::Result::SKIPPED:
      ShowError("ad_skipped");
      return;
    case AdsController::Result::FAILED:
      ShowError("ad_failed");
      return;
    case AdsController::Result::ERROR:
      ShowError("ad_error");
      return;
    // Only a finished advert leaves the switch; every other outcome has returned without touching
    // the counts.
    case AdsController::Result::FINISHED:
      break;
    default:
      return;
  }

  // Fetched before the change begins, so a missing entry throws while all three counts are still
  // untouched.
  const InAppInfo& reward = RequireReward(*this);
  // Boosters, gems and tickets share one transaction, so the save cannot hold part of a reward.
  // Listeners hear of it only after KeepChange succeeds.
  if (!KeepChange([&] {
    StoreTransaction transaction(DB().Store());
    boosterCount = SaturatingAdd32(boosterCount, reward.boosterCount, "boosters");
    DB().SaveBoosterCount(boosterCount);
    gemCount = SaturatingAdd(gemCount, reward.gemCount, "gems");
    DB().SaveGemCount(gemCount);
    ticketCount = SaturatingAdd32(ticketCount, reward.ticketCount, "tickets");
    DB().SaveTicketCount(ticketCount);
    transaction.Commit();
  })) {
    return;
  }
  changed.Invoke(GameChange::Boosters | GameChange::Gems | GameChange::Tickets);
}

}  // namespace stall

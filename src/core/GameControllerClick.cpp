// The click economy: what a tap earns, the gem roll, the auto-click option and the booster.
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "core/GameTimer.h"
#include "core/PlayStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/text/Format.h"
#include "play/AttackerAvoidController.h"
#include "play/BoosterController.h"
#include "play/GameActionController.h"
#include "play/MukbangController.h"
#include "save/GameDB.h"
#include "ui/GameUIController.h"

namespace stall {

namespace {

constexpr std::string_view kEmployPrefix = "employ";
constexpr std::string_view kBuffEmpPrefix = "employ_";
constexpr std::string_view kSaucePrefix = "sauce_level_";

// The index in BUFF_EMP_TYPES of the buff-employee type a mission id names, or past the end.
std::size_t BuffEmpTypeOf(std::string_view missionId) {
  // An id without the prefix returns the table's size, which callers must test before using it as
  // an index. Otherwise the first type that begins the rest of the id wins, so a level suffix
  // after the type does not matter.
  if (!missionId.starts_with(kBuffEmpPrefix)) return MissionInfo::BUFF_EMP_TYPES.size();
  const std::string_view rest = missionId.substr(kBuffEmpPrefix.size());
  std::size_t type = 0;
  while (type < MissionInfo::BUFF_EMP_TYPES.size() && !rest.starts_with(MissionInfo::BUFF_EMP_TYPES[type])) ++type;
  return type;
}

// buff x clearCount without leaving int32.
std::int32_t BuffTimesCount(std::int32_t buff, std::int32_t count) {
  // Two int32 values always multiply within int64, so the clamp sees the true product: buff 50
  // with 5 hires gives 250.
  const std::int64_t product = static_cast<std::int64_t>(buff) * count;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(product, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The strongest counting level of one buff-employee type, and what it adds: buff x clearCount.
struct BuffEmpBest {
  std::int32_t best = 0;
  std::int32_t factor = 0;

  // Levels of one type replace each other and do not add up. With 3 hires, a first level of buff
  // 10 gives factor 30; a cleared second level of buff 20 then makes it 60, not 90. The comparison
  // is on the buff, not on the product.
  void Consider(const MissionInfo& mission) {
    // The first level counts from its first hire, cleared or not; higher levels count only once
    // cleared.
    const bool counts = (mission.missionId.ends_with("01") && mission.clearCount >= 1) || mission.isClear;
    if (counts && mission.buff > best) {
      factor = BuffTimesCount(mission.buff, mission.clearCount);
      best = mission.buff;
    }
  }
};

}  // namespace

// Ordinary taps are dropped while a booster runs; HandleBoosterClickDown takes them then, so one
// tap cannot earn by both routes.
void GameController::OnFingerClickerDown(bool isAutoClick) {
  if (isBoosterMode) return;
  if (isClickerMode) HandleClickerDown(isAutoClick);
  if (isMukbangMode && mukbangController) mukbangController->HandleClickDown(isAutoClick);
}

void GameController::OnFingerClickerUp(bool isAutoClick) {
  if (isBoosterMode) return;
  if (isClickerMode) HandleClickerUp(isAutoClick);
  if (isMukbangMode && mukbangController) mukbangController->HandleClickUp(isAutoClick);
}

void GameController::HandleClickerDown(bool isAutoClick) {
  if ((isAutoClick && !isAutoClickEnabled) || isClickerOff) return;

  // Income, gem chance and gem count are all worked out before anything changes, so the money paid
  // below cannot affect the gem roll of the same tap.
  const std::int64_t money = CalcClickMoneyCount();
  const float gemChance = gemLevelInfo().percent;
  const std::int32_t gem = CalcClickGemCount();
  std::int32_t gemFound = 0;

  // Each write keeps the rule of every change: refused, the game goes back to what the save holds.
  if (money > 0) {
    // Money and gems are two separate changes. If the gem save is refused, money already saved
    // stays, but the return skips the press animation and the tap counters.
    if (!KeepChange([&] {
      moneyCount = SaturatingAdd(moneyCount, money, "money");
      DB().SaveMoneyCount(moneyCount);
    })) {
      return;
    }
    if (gameActionController) gameActionController->PlayClickerMoneyFly(money);
    changed.Invoke(GameChange::Money);
  }
  if (gem > 0 && CheckGemLuck(gemChance)) {
    if (!KeepChange([&] {
      gemCount = SaturatingAdd(gemCount, gem, "gems");
      DB().SaveGemCount(gemCount);
    })) {
      return;
    }
    gemFound = gem;
    if (gameActionController) gameActionController->PlayClickerGemFly(gem);
    changed.Invoke(GameChange::Gems);
  }
  if (gameActionController) gameActionController->PlayClickerDown(isAutoClick);
  // The player's own pace behind the time-to-afford estimates: not the idle auto-click, and a
  // booster's taps are counted apart.
  if (gameUIController && !isBoosterMode && !isAutoClick) gameUIController->CountTap();
  if (playStats && !isAutoClick) playStats->CountTap(money, gemFound);
}

void GameController::HandleClickerUp(bool isAutoClick) {
  if ((isAutoClick && !isAutoClickEnabled) || isClickerOff) return;
  if (gameActionController) gameActionController->PlayClickerUp();
}

// Order matters: click buffs are added to the bare price, then the main level, total-click buffs,
// sauce, booster and subscribers are each applied to the running result. For a price of 100, click
// buffs of 20 and 30 percent make 150, not 156.
std::int64_t GameController::CalcClickMoneyCount() const {
  const bool isLastStage = stageId == GameConst::MAX_STAGE_ID;
  const std::int64_t base = stageInfo.clickCost;
  std::int64_t sum = base;

  // This runs on every tap: two walks over the missions, one each side of the main level's buff.
  // Mission buffs take the bare price, so they add up rather than compound; buff employees count apart.
  std::array<BuffEmpBest, MissionInfo::BUFF_EMP_TYPES.size()> emps{};
  for (const auto& [id, mission] : missionInfos) {
    if (isLastStage) {
      // Buff employees are taken out before the isClear test below, because a first level earns
      // from its first hire while its mission is still open.
      if (const std::size_t type = BuffEmpTypeOf(mission.missionId); type < emps.size()) {
        emps[type].Consider(mission);
        continue;
      }
    }
    if (!mission.isClear || mission.buffType != MissionInfo::BUFF_TYPE_CLICK) continue;
    // The shorter prefix also catches employee ids that matched no buff type, so on the last stage
    // they add nothing here.
    if (isLastStage && mission.missionId.starts_with(kEmployPrefix)) continue;
    sum = SaturatingAdd(sum, ApplyPercent(mission.buff, base), "tap income");
  }
  for (std::size_t type = 0; type < emps.size(); ++type) {
    const std::int32_t factor = emps[type].factor;
    // A type with no counting level, or one with no hires, keeps factor 0 and adds nothing.
    if (factor < 1) continue;
    // Asked first so that a tap does not build the text when nobody listens.
    if (Log::IsListening(LogLevel::Info)) {
      Log::Info(Format("{0} buff apply : {1}%", {MissionInfo::BUFF_EMP_TYPES[type], factor}));
    }
    sum = SaturatingAdd(sum, ApplyPercent(factor, base), "tap income");
  }

  std::int64_t money = ApplyPercent(playerLevelInfo().buff, sum);

  // The sauce counts once, its best level, after every other whole-tap buff.
  std::int32_t sauce = 0;
  for (const auto& [id, mission] : missionInfos) {
    if (!mission.isClear) continue;
    // Sauce missions leave the loop here on every stage, so they never count as total-click buffs;
    // before the last stage their value is gathered but not applied.
    if (mission.missionId.starts_with(kSaucePrefix)) {
      sauce = std::max(sauce, mission.buff);
      continue;
    }
    // These buffs compound, unlike those of the first walk: two of 150 percent turn 100 into 150
    // and then 225.
    if (mission.buffType == MissionInfo::BUFF_TYPE_TOTAL_CLICK) money = ApplyPercent(mission.buff, money);
  }
  if (isLastStage && sauce >= 1) money = ApplyPercent(sauce, money);

  if (isBoosterMode) {
    std::int64_t boosted = 0;
    // On overflow the builtin returns true and leaves a wrapped value in boosted, so it is
    // replaced by the limit on money's side of zero.
    if (__builtin_mul_overflow(money, std::int64_t{GameConst::BOOSTER_MULTIPLE_VALUE}, &boosted)) {
      Log::Warning("tap income saturated at its limit");
      boosted = money > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    money = boosted;
  }

  if (isLastStage) money = ApplyPercent(CalcSubscriberBuff(subscriberCount), money);
  return money;
}

std::int32_t GameController::CalcClickGemCount() {
  const std::int32_t low = stageInfo.gemFindCountMin;
  // The draw is half-open, so the top is one below INT32_MAX to keep high + 1 in range.
  const std::int32_t high = std::min(stageInfo.gemFindCountMax, std::numeric_limits<std::int32_t>::max() - 1);
  // Crossed limits give the lower one without a draw. Otherwise both ends can come up: limits 1
  // and 3 call Range(1, 4), which yields 1, 2 or 3.
  if (high < low) return low;
  return Rng().Range(low, high + 1);
}

bool GameController::CheckGemLuck(float gemChance) {
  const double draw = static_cast<double>(Rng().Value());
  // A chance of 2.5 wins on a draw of 0.02, which scales to 2, and loses on 0.03. The second test
  // is needed because a draw of exactly 0 would pass the first even at chance 0.
  return draw * 100.0 <= static_cast<double>(gemChance) && gemChance > 0.0f;
}

// Walks from the back, so the rows must be in rising order of subscriberCount. The comparison is
// strict: with rows at 100 and 1000, exactly 1000 subscribers still get the row of 100. Below
// every row the answer is 100.
std::int32_t GameController::CalcSubscriberBuff(std::int64_t subscribers) const {
  for (auto it = subscriberInfos.rbegin(); it != subscriberInfos.rend(); ++it) {
    if (it->subscriberCount < subscribers) return it->clickBuff;
  }
  return 100;
}

void GameController::SetAutoClickEnable(bool isEnable) {
  KeepChange([&] {
    isAutoClickEnabled = isEnable;
    DB().SaveIsAutoClickEnabled(isEnable);
  });
}

// Every refusal comes before the booster is spent, so a tap at the wrong moment costs nothing.
void GameController::HandleBoosterClick() {
  if ((!isClickerMode && !isMukbangMode) || isBoosterMode) return;
  if (stageInfo.isAttackGame() && attackAvoidController) {
    // With an interval of 20, a timer at 16 leaves 4 and passes, while 17 leaves 3 and is refused.
    // A timer at 0 is refused too.
    const std::int32_t untilAttack = attackAvoidController->attackInterval - attackAvoidController->attackTimerTime;
    if (untilAttack < 4 || attackAvoidController->attackTimerTime == 0) return;
  }
  if (boosterController && boosterController->IsBoosterRunning()) return;
  if (boosterCount <= 0) return;

  if (!KeepChange([&] {
    boosterCount -= 1;
    DB().SaveBoosterCount(boosterCount);
  })) {
    return;
  }
  changed.Invoke(GameChange::Boosters);
  if (boosterController && boosterController->boosterButtonBox) boosterController->boosterButtonBox->Hide();
  if (attackAvoidController) attackAvoidController->SetUIVisible(false);

  // The mode and both timers switch before StartBooster. OnBoosterFinished must undo each of
  // these, or ordinary taps stay blocked and the game timer stays stopped.
  isBoosterMode = true;
  if (gameTimer) gameTimer->SetTimerOn(false);
  if (boosterTimer) boosterTimer->SetTimerOn(true);
  if (boosterController) {
    boosterController->StartBooster(GameConst::BOOSTER_CLICK_INTERVAL, GameConst::BOOSTER_TIME,
                                    [this] { OnBoosterFinished(); });
  }
}

void GameController::HandleBoosterClickDown() {
  if (!isBoosterMode) return;
  // Passing false lets booster taps through when auto-click is off and has PlayStats count them;
  // isClickerOff still blocks them.
  if (isClickerMode) HandleClickerDown(false);
  if (isMukbangMode && mukbangController) mukbangController->HandleClickDown(false);
}

void GameController::HandleBoosterClickUp() {
  if (!isBoosterMode) return;
  if (isClickerMode) HandleClickerUp(false);
  if (isMukbangMode && mukbangController) mukbangController->HandleClickUp(false);
}

void GameController::OnBoosterFinished() {
  isBoosterMode = false;
  if (gameTimer) gameTimer->SetTimerOn(true);
  if (boosterTimer) boosterTimer->SetTimerOn(false);
  if (boosterController && boosterController->boosterButtonBox) boosterController->boosterButtonBox->Show();
  // With auto-avoid on, the attack buttons stay hidden after the booster as well.
  if (!isAutoAvoidMode && attackAvoidController) attackAvoidController->SetUIVisible(true);
}

}  // namespace stall

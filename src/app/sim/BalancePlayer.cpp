/*
 * Simulates a player by calling the controller's handlers and moving its timers by hand.
 * PlayPlaythrough runs stage after stage; PlayStage repeats a round of advert, broadcast, booster,
 * tapping and shopping until the stage is done or the time is used up. Play time enters through
 * AdvanceClocks alone, which keeps the stage, sitting, advert and sample clocks in step with the
 * game timers. LoadScene may replace the controller, so a reference to it must not be kept across
 * a reload, and stage_ must point at the current result before a clock moves.
 */
#include "app/sim/BalancePlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/AdsController.h"
#include "core/GameConst.h"
#include "core/GameController.h"
#include "core/GameLogics.h"
#include "core/GameTimer.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "save/GameDB.h"

namespace stall {

namespace {

// Game timers are stepped in pieces no longer than this, so a one-second schedule never skips a firing.
constexpr double kTimerStep = 0.25;
// Tolerance for rounding leftovers: a remainder such as 1e-17 must not cost another pass of a
// loop, nor may an attack be held up by a countdown a hair short of its interval.
constexpr double kEpsilon = 1e-9;

}  // namespace

BalancePlayer::BalancePlayer(Engine& engine, const BalanceModel& model)
    : engine_(engine), model_(model), shopper_(model), broadcast_(model) {}

void BalancePlayer::SetTrace(std::ostream* trace) {
  trace_ = trace;
  // The shopper stamps its trace lines through this pointer, so the player must stay at its
  // address once a trace is set.
  shopper_.SetTrace(trace, &clock_);
}

void BalancePlayer::BuildScene(Scene& scene) {
  Node* node = scene.Root().CreateChild("GameController");
  GameController* gc = node->AddComponent<GameController>();
  gc->gameTimer = node->CreateChild("gameTimer")->AddComponent<GameTimer>();
  gc->boosterTimer = node->CreateChild("boosterTimer")->AddComponent<GameTimer>();
  gc->mukbangTimer = node->CreateChild("mukbangTimer")->AddComponent<GameTimer>();
}

GameController& BalancePlayer::LoadScene() {
  engine_.LoadScene("GameScene");
  // Passes no game time, but gives the engine a tick before the controller is looked up.
  engine_.Tick(0.0f);
  GameController* gc = GameController::GetInstance();
  if (gc == nullptr) throw std::runtime_error("balance: the scene \"GameScene\" has no GameController");
  gc->InitGame();
  gc->StartGame();
  // Offers cached from the previous scene no longer count, and neither do a half-earned tap nor a
  // running attack countdown. The sitting and advert clocks are left alone, because they span
  // reloads.
  shopper_.Invalidate();
  tapCredit_ = 0.0;
  attackTimer_ = 0.0;
  attackRestartPending_ = false;
  return *gc;
}

BalancePlaythroughResult BalancePlayer::PlayPlaythrough(std::int32_t gameNth, double limitSeconds) {
  GameDB& db = GameDB::GetInstance();
  if (gameNth <= 1) {
    GameLogics::InitGameNth(1, false);
  } else {
    db.SaveGameNth(gameNth);
    GameLogics::InitGameNth(gameNth, true);
  }
  BalancePlaythroughResult result;
  result.gameNth = gameNth;
  sessionClock_ = 0.0;
  advertClock_ = 0.0;
  attackCount_ = 0;
  LoadScene();

  for (;;) {
    // The reference holds only until the next emplace_back, which may move the entries; PlayStage
    // therefore points stage_ at the new entry each time.
    BalanceStageResult& stage = result.stages.emplace_back();
    stage.stageId = GameController::GetInstance()->stageId;
    // The limit covers the whole playthrough: with 3600 s allowed and 1500 s already played, this
    // stage gets 2100 s.
    PlayStage(stage, limitSeconds - result.TotalSeconds());
    // A new sitting may have reloaded the scene: ask for the controller again.
    const GameController& gc = *GameController::GetInstance();
    if (!stage.finished) {
      result.stopReason = "stopped after " + std::to_string(static_cast<int>(limitSeconds / 60.0)) +
                          " minutes of play on stage " + std::to_string(stage.stageId) + ", missions open:";
      // The list stays empty when only the money for the next stage was lacking.
      for (const auto& [id, mission] : gc.missionInfos) {
        if (!mission.isClear) result.stopReason += " " + id;
      }
      return result;
    }
    if (stage.stageId >= GameConst::MAX_STAGE_ID) break;
    LoadScene();
  }
  // The ending's last cut raises the playthrough number; the title then continues into it.
  db.SaveGameNth(gameNth + 1);
  result.finished = true;
  return result;
}

// The last stage has no successor to pay for, so its missions alone decide; earlier stages also
// need the next stage's price in hand.
bool BalancePlayer::StageDone(GameController& gc) const {
  if (!gc.IsAllMissionClear()) return false;
  return gc.stageId >= GameConst::MAX_STAGE_ID || gc.moneyCount >= gc.stageInfo.nextStageCost;
}

// Relies on StageDone having found the price in hand, and counts that price as one purchase of the
// stage being left.
void BalancePlayer::MoveOn(GameController& gc) {
  if (gc.stageId >= GameConst::MAX_STAGE_ID) return;
  gc.OnNextStageButtonClick();
  gc.OnNextStageDialogResult(true);
  gc.OnNextStageFinalDialogResult(true);
  stage_->purchases += 1;
}

void BalancePlayer::PlayStage(BalanceStageResult& stage, double limitSeconds) {
  stage_ = &stage;
  clock_ = 0.0;
  waitStart_ = -1.0;
  sampleClock_ = 0.0;
  Sample(*GameController::GetInstance());

  for (;;) {
    GameController* gc = GameController::GetInstance();
    if (StageDone(*gc)) break;
    // Tested after StageDone, so a stage completed right at the limit still counts as finished. It
    // is checked once per round, so an advert or broadcast can carry the time past the limit.
    if (stage.seconds >= limitSeconds) return;
    if (model_.sessionSeconds > 0.0 && sessionClock_ >= model_.sessionSeconds) {
      sessionClock_ = 0.0;
      gc = &LoadScene();
    }
    if (model_.advertIntervalSeconds > 0.0 && advertClock_ >= model_.advertIntervalSeconds) WatchAdvert(*gc);
    if (broadcast_.IsReady(*gc)) RunBroadcast(*gc);
    if (model_.usesBoosters && BoosterAllowed(*gc)) RunBooster(*gc);
    PlayOneSecond(*gc);
    const std::int32_t bought = shopper_.Shop(*gc);
    stage.purchases += bought;
    TrackWait(*gc, bought > 0);
    if (sampleClock_ >= SAMPLE_SECONDS) {
      // Subtracting keeps the remainder. If a long idle leaves the clock at 24 s, this round
      // samples and leaves 14, the next samples again and leaves about 5, so the rhythm catches
      // up.
      sampleClock_ -= SAMPLE_SECONDS;
      Sample(*gc);
    }
  }

  GameController& gc = *GameController::GetInstance();
  CloseWait();
  // Taken before MoveOn, so the last point of the curve shows the money before the next stage is
  // paid.
  Sample(gc);
  stage.finished = true;
  if (trace_ != nullptr) {
    *trace_ << "[" << static_cast<long>(stage.seconds) << " s] stage " << stage.stageId << " done: money "
            << gc.moneyCount << ", gems " << gc.gemCount << ", boosters " << gc.boosterCount << "\n";
  }
  MoveOn(gc);
}

void BalancePlayer::AdvanceClocks(GameController& gc, double seconds) {
  stage_->seconds += seconds;
  // A copy, because stage_ changes its target with each stage while the shopper keeps reading this
  // one address.
  clock_ = stage_->seconds;
  sessionClock_ += seconds;
  advertClock_ += seconds;
  sampleClock_ += seconds;
  for (double left = seconds; left > kEpsilon;) {
    const float step = static_cast<float>(std::min(left, kTimerStep));
    // A handler may reload nothing here, but the timers belong to this scene's controller.
    if (gc.gameTimer) gc.gameTimer->Tick(step);
    if (gc.boosterTimer) gc.boosterTimer->Tick(step);
    if (gc.mukbangTimer) gc.mukbangTimer->Tick(step);
    left -= step;
  }
}

void BalancePlayer::Idle(GameController& gc, double seconds) { AdvanceClocks(gc, seconds); }

// The countdown stands still outside clicker mode, after an attack until PlayOneSecond restarts
// it, and while the game timer is off.
bool BalancePlayer::AttackCountdownRuns(const GameController& gc) const {
  return gc.stageInfo.isAttackGame() && gc.stageInfo.guardTime > 0 && gc.isClickerMode && !attackRestartPending_ &&
         gc.gameTimer != nullptr && gc.gameTimer->IsTimerOn();
}

void BalancePlayer::TapFor(GameController& gc, double seconds) {
  if (gc.isClickerMode && !gc.isClickerOff) {
    // Fractions of a tap carry over: at 3 taps per second a quarter second earns 0.75 and no tap,
    // and the next brings 1.5, giving one tap with 0.5 left.
    tapCredit_ += model_.tapsPerSecond * seconds;
    while (tapCredit_ >= 1.0) {
      tapCredit_ -= 1.0;
      gc.OnFingerClickerDown(false);
      gc.OnFingerClickerUp(false);
      stage_->taps += 1;
    }
  }
  // No other method moves the countdown forward, so adverts, broadcasts and booster runs leave it
  // frozen.
  if (AttackCountdownRuns(gc)) attackTimer_ += seconds;
  AdvanceClocks(gc, seconds);
}

void BalancePlayer::PlayOneSecond(GameController& gc) {
  for (double left = 1.0; left > kEpsilon;) {
    // The countdown restarts once the penalty or guard pause after an attack is over.
    if (attackRestartPending_ && !gc.isClickerOff) {
      attackRestartPending_ = false;
      attackTimer_ = 0.0;
    }
    // While the clicker is off, time goes in quarter seconds so that tapping resumes soon after it
    // comes back on. Otherwise the piece ends where the attack is due: with a guard time of 10 and
    // the countdown at 9.6, it is 0.4 s, and the other 0.6 s follow the attack.
    double chunk = gc.isClickerOff ? std::min(left, kTimerStep) : left;
    const double interval = static_cast<double>(gc.stageInfo.guardTime);
    if (AttackCountdownRuns(gc)) chunk = std::min(chunk, std::max(0.0, interval - attackTimer_));
    if (chunk > kEpsilon) {
      TapFor(gc, chunk);
      left -= chunk;
    }
    if (AttackCountdownRuns(gc) && attackTimer_ >= interval - kEpsilon) ResolveAttack(gc);
  }
}

void BalancePlayer::ResolveAttack(GameController& gc) {
  attackTimer_ = 0.0;
  // Set before the handlers run, so the same attack cannot fire twice while the clicker is still
  // off.
  attackRestartPending_ = true;
  gc.OnAttackTime();
  // Attacks avoided automatically cost no time and enter no count, so they do not shift which
  // attack is missed.
  if (gc.isAutoAvoidMode) {
    gc.OnAvoidSuccess();
    return;
  }
  stage_->attacks += 1;
  attackCount_ += 1;
  const double buttons = static_cast<double>(gc.stageInfo.avoidButtonCount);
  Idle(gc, buttons * GameConst::AVOID_BUTTON_ACTIVE_TIME + AVOID_REACTION_SECONDS);
  // attackCount_ runs on across stages and sittings: with n = 4, the 4th and 8th attacks of the
  // playthrough are missed, wherever they fall.
  const bool missed = model_.missEveryNthAttack > 0 && attackCount_ % model_.missEveryNthAttack == 0;
  if (missed) {
    stage_->missedAttacks += 1;
    gc.OnAvoidFail();
  } else {
    gc.OnAvoidSuccess();
  }
}

bool BalancePlayer::BoosterAllowed(const GameController& gc) const {
  if (!gc.isClickerMode || gc.isBoosterMode || gc.boosterCount <= 0) return false;
  if (!gc.stageInfo.isAttackGame()) return true;
  // The booster button's own gate: not before the countdown has ticked, nor within 4 s of an attack.
  if (attackRestartPending_) return false;
  // Whole seconds count, as on a ticking display. With a guard time of 10, a countdown at 6.9
  // reads as 6 and still allows the booster; at 7.0 only 3 remain and it is refused.
  const double ticked = std::floor(attackTimer_);
  return ticked >= 1.0 && static_cast<double>(gc.stageInfo.guardTime) - ticked >= 4.0;
}

void BalancePlayer::RunBooster(GameController& gc) {
  gc.HandleBoosterClick();
  if (!gc.isBoosterMode) return;
  // Rounded, because a quotient like 99.9999 from inexact decimals would lose a tick if cut off.
  const int ticks = static_cast<int>(std::lround(GameConst::BOOSTER_TIME / GameConst::BOOSTER_CLICK_INTERVAL));
  for (int i = 0; i < ticks; ++i) {
    gc.HandleBoosterClickDown();
    gc.HandleBoosterClickUp();
    stage_->boosterTaps += 1;
    AdvanceClocks(gc, GameConst::BOOSTER_CLICK_INTERVAL);
  }
  gc.OnBoosterFinished();
}

void BalancePlayer::WatchAdvert(GameController& gc) {
  // Reset before the idle time, so the interval runs from the start of one advert to the next: at
  // 600 s, 585 s of other play lie between them.
  advertClock_ = 0.0;
  gc.OnAdResult(AdsController::Result::FINISHED);
  Idle(gc, ADVERT_SECONDS);
}

void BalancePlayer::RunBroadcast(GameController& gc) {
  if (!broadcast_.Start(gc)) return;
  Idle(gc, BalanceBroadcast::SETUP_SECONDS + BalanceBroadcast::EATING_SECONDS + BalanceBroadcast::RESULT_SECONDS);
  const BalanceBroadcast::Outcome outcome = broadcast_.Finish(gc);
  stage_->broadcasts += 1;
  if (trace_ != nullptr) {
    *trace_ << "[" << static_cast<long>(stage_->seconds) << " s] broadcast: guest " << outcome.guestLevel << ", "
            << outcome.plates << " plates, +" << outcome.newSubscribers << " subscribers (" << gc.subscriberCount
            << "), mukbang level " << gc.mukbangLevel << ", money " << gc.moneyCount << ", gems " << gc.gemCount
            << ", tickets " << gc.ticketCount << "\n";
  }
  // The broadcast may have changed the levels and amounts that the cached offers were worked out
  // from.
  shopper_.Invalidate();
}

void BalancePlayer::Sample(GameController& gc) {
  // Worked out from the present state: 200 won per click at 5 taps per second gives 1000.
  const double income = static_cast<double>(gc.CalcClickMoneyCount()) * model_.tapsPerSecond;
  stage_->samples.push_back({stage_->seconds, gc.moneyCount, income});
}

void BalancePlayer::TrackWait(GameController& gc, bool bought) {
  // A purchase this second ends any wait; what is left afterwards may start a new one.
  if (bought) CloseWait();
  if (!shopper_.AnythingAffordable(gc)) {
    // Without a purchase the second just played already belongs to the wait, so at 40 s it starts
    // at 39; after a purchase it starts at 40.
    if (waitStart_ < 0.0) waitStart_ = bought ? stage_->seconds : stage_->seconds - 1.0;
    return;
  }
  CloseWait();
}

void BalancePlayer::CloseWait() {
  // A negative start means no wait is open, so calling this twice does no harm. The 30 s threshold
  // affects the trace only; shorter waits still count towards the longest.
  if (waitStart_ >= 0.0) {
    const double waited = stage_->seconds - waitStart_;
    stage_->longestWaitSeconds = std::max(stage_->longestWaitSeconds, waited);
    if (trace_ != nullptr && waited >= 30.0) {
      *trace_ << "[" << static_cast<long>(stage_->seconds) << " s] waited " << static_cast<long>(waited)
              << " s with nothing affordable\n";
    }
    waitStart_ = -1.0;
  }
}

}  // namespace stall

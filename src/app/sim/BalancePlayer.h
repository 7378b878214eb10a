// Plays whole playthroughs headless for the balance report: a bare game scene whose GameController
// has its three game timers and no display, driven through its real operations at the model's
// pace. Time is counted here in seconds of play and handed to the game timers; the attack
// countdown, the booster's ticks and the broadcast screen's plates, whose owners the bare scene
// lacks, are stepped here by their rules. Never reads the wall clock.
#pragma once

#include <cstdint>
#include <ostream>

#include "app/sim/BalanceBroadcast.h"
#include "app/sim/BalanceModel.h"
#include "app/sim/BalanceResult.h"
#include "app/sim/BalanceShopper.h"

namespace stall {

class Engine;
class GameController;

class BalancePlayer {
 public:
  // Seconds of play between two chart samples.
  static constexpr double SAMPLE_SECONDS = 10.0;
  // Seconds an advert keeps the player off the stage.
  static constexpr double ADVERT_SECONDS = 15.0;
  // Seconds of reaction before the first avoid button, on top of the buttons' lit windows.
  static constexpr double AVOID_REACTION_SECONDS = 0.5;

  // engine must have the scene "GameScene" registered with BuildScene; it must outlive the player.
  BalancePlayer(Engine& engine, const BalanceModel& model);

  // Writes every purchase, broadcast and stage change to trace when set; it must outlive the player.
  void SetTrace(std::ostream* trace);

  // The scene the player plays in: a GameController node with its game timers.
  static void BuildScene(class Scene& scene);

  // Prepares playthrough gameNth as the title scene would (a fresh start for 1, a continue after)
  // and plays it to the ending, or until limitSeconds of play have passed.
  BalancePlaythroughResult PlayPlaythrough(std::int32_t gameNth, double limitSeconds);

 private:
  GameController& LoadScene();
  void PlayStage(BalanceStageResult& stage, double limitSeconds);
  bool StageDone(GameController& gc) const;
  void MoveOn(GameController& gc);
  void PlayOneSecond(GameController& gc);
  void TapFor(GameController& gc, double seconds);
  void Idle(GameController& gc, double seconds);
  void AdvanceClocks(GameController& gc, double seconds);
  bool AttackCountdownRuns(const GameController& gc) const;
  void ResolveAttack(GameController& gc);
  bool BoosterAllowed(const GameController& gc) const;
  void RunBooster(GameController& gc);
  void WatchAdvert(GameController& gc);
  void RunBroadcast(GameController& gc);
  void Sample(GameController& gc);
  // Follows the stretches with nothing affordable; bought tells a purchase happened this second.
  void TrackWait(GameController& gc, bool bought);
  void CloseWait();

  Engine& engine_;
  BalanceModel model_;
  BalanceShopper shopper_;
  BalanceBroadcast broadcast_;
  BalanceStageResult* stage_ = nullptr;

  double sessionClock_ = 0.0;
  double advertClock_ = 0.0;
  double sampleClock_ = 0.0;
  double tapCredit_ = 0.0;
  double attackTimer_ = 0.0;
  bool attackRestartPending_ = false;
  std::int32_t attackCount_ = 0;
  double waitStart_ = -1.0;
  double clock_ = 0.0;  // seconds into the current stage, for the trace
  std::ostream* trace_ = nullptr;
};

}  // namespace stall

// What an attack does to the game on stages 1 to 5: the avoid sequence at the countdown's end, and
// the outcomes, which block taps for a penalty or a guard pause on the game timer and then start a
// new countdown. The timer pauses during a booster and a broadcast, and so do these waits.
#include "core/GameConst.h"
#include "core/GameController.h"
#include "core/GameTimer.h"
#include "core/PlayStats.h"
#include "engine/Log.h"
#include "play/AttackerAvoidController.h"
#include "play/GameActionController.h"
#include "play/ParkCharacterController.h"

namespace stall {

void GameController::OnAttackTime() {
  if (attackAvoidController) attackAvoidController->HandleAvoid();
  if (gameActionController) gameActionController->PlayAttackTime();
}

void GameController::OnAvoidFail() {
  if (playStats) playStats->CountAttack(false);
  if (attackAvoidController) attackAvoidController->SetUIVisible(false);
  if (gameActionController) gameActionController->PlayAvoidFail(GameConst::AVOID_PENALTY_TIME);
  isClickerOff = true;
  if (!gameTimer) {
    // Without the timer nothing would ever lift the penalty.
    Log::Error("GameController: no gameTimer; the avoid penalty ends at once");
    OnPaneltyDoneTime(0.0f);
    return;
  }
  gameTimer->SetSchedule(AVOID_PENALTY_SCHEDULE, GameConst::AVOID_PENALTY_TIME, 1,
                         [this](float gameTime) { OnPaneltyDoneTime(gameTime); });
}

void GameController::OnPaneltyDoneTime(float /*gameTime*/) {
  isClickerOff = false;
  if (attackAvoidController) attackAvoidController->StartAttackTimer();
}

void GameController::OnAvoidSuccess() {
  if (playStats) playStats->CountAttack(true);
  if (attackAvoidController) attackAvoidController->SetUIVisible(false);
  if (isAutoAvoidMode) {
    if (gameActionController) gameActionController->PlayAutoAvoid(GameConst::GUARD_AVOID_ANIM_TIME);
    if (attackAvoidController) attackAvoidController->StartAttackTimer();
    return;
  }
  if (stageId <= GameConst::GUARD_MAX_STAGE_ID && gameTimer) {
    isClickerOff = true;
    if (gameActionController) gameActionController->PlayAvoidSuccess(GameConst::GUARD_AVOID_ANIM_TIME);
    gameTimer->SetSchedule(RESTART_ATTACK_SCHEDULE, GameConst::GUARD_AVOID_ANIM_TIME, 1,
                           [this](float gameTime) { OnAvoidSuccessDone(gameTime); });
    return;
  }
  if (attackAvoidController) attackAvoidController->StartAttackTimer();
}

void GameController::OnAvoidSuccessDone(float /*gameTime*/) {
  isClickerOff = false;
  if (gameActionController && gameActionController->parkCharacterController) {
    gameActionController->parkCharacterController->PlayClickerDown();
  }
  if (attackAvoidController) attackAvoidController->StartAttackTimer();
}

void GameController::RegisterAttackActions(ActionRegistry& r, const std::string& prefix) {
  RegisterOperation(r, prefix + "OnAttackTime", [this](const ActionArgs&) { OnAttackTime(); });
  RegisterOperation(r, prefix + "OnAvoidFail", [this](const ActionArgs&) { OnAvoidFail(); });
  RegisterOperation(r, prefix + "OnAvoidSuccess", [this](const ActionArgs&) { OnAvoidSuccess(); });
}

}  // namespace stall

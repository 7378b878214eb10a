#include "play/AttackerAvoidController.h"

#include "core/GameConst.h"
#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"

namespace stall {

namespace {
constexpr const char* kAttackSchedule = "attack_timer";
}

void AttackerAvoidController::Init(GameController* controller) {
  if (!controller || !controller->stageInfo.isAttackGame()) {
    gameController = nullptr;
    if (timerLabel) timerLabel->GetNode()->Hide();
    return;
  }
  gameController = controller;
  avoidButtonCount = controller->stageInfo.avoidButtonCount;
  attackTimerTime = 0;
  attackInterval = controller->stageInfo.guardTime;
  if (controller->isAutoAvoidMode) {
    SetUIVisible(false);
  } else {
    RefreshTimerLabel(0, attackInterval);
  }
}

void AttackerAvoidController::StartAttackTimer() {
  // Stages without an attack game have no countdown.
  if (!gameController) return;
  attackTimerTime = 0;
  if (!gameController->isAutoAvoidMode) SetUIVisible(true);
  RefreshTimerLabel(0, attackInterval);
  if (!gameTimer) {
    Log::Error("AttackerAvoidController: no gameTimer in the layout; the attack countdown cannot run");
    return;
  }
  gameTimer->SetSchedule(kAttackSchedule, 1.0f, attackInterval, [this](float gameTime) { OnAttackTimerTick(gameTime); });
}

void AttackerAvoidController::OnAttackTimerTick(float /*gameTime*/) {
  if (attackTimerTime < attackInterval) attackTimerTime += 1;
  RefreshTimerLabel(attackTimerTime, attackInterval);
  if (attackTimerTime >= attackInterval) {
    // Until the avoid buttons arrive an attack passes by itself and the next countdown begins,
    // as it does for an avoided attack on stages 3 to 5.
    Log::Info("attack time: avoided by default until the avoid game is built");
    StartAttackTimer();
  }
}

void AttackerAvoidController::SetUIVisible(bool visible) {
  if (!gameController || gameController->stageId == GameConst::MAX_STAGE_ID) return;
  if (timerLabel) timerLabel->GetNode()->SetActive(visible);
}

void AttackerAvoidController::RefreshTimerLabel(std::int32_t time, std::int32_t interval) {
  if (!timerLabel) return;
  // Both are small whole seconds from the stage table; widen before subtracting all the same.
  timerLabel->SetText(Format("{0:D2}", {static_cast<std::int64_t>(interval) - time}));
}

void AttackerAvoidController::Configure(const LayoutContext& layout) {
  gameTimer = layout.OptionalComponentRef<GameTimer>("gameTimer");
  timerLabel = layout.OptionalComponentRef<Label>("timerLabel");
}

void AttackerAvoidController::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "StartAttackTimer", [this](const ActionArgs&) { StartAttackTimer(); });
  const std::string visible = prefix + "SetUIVisible";
  registry.Register(visible, [this, visible](const ActionArgs& args) { SetUIVisible(ActionRegistry::BoolArg(args, 0, visible)); });
  if (timerLabel) registry.RegisterNode(prefix + "timerLabel", timerLabel->GetNode());
}

}  // namespace stall

#include "play/FingerClicker.h"

#include "core/GameConst.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "play/FingerTouchController.h"

namespace stall {

namespace {
constexpr float kAutoClickHoldSeconds = 0.1f;
}

void FingerClicker::Init(GameController* controller) { gameController = controller; }

void FingerClicker::StartAutoClickTimer() {
  lastClickTime = Now();
  isAutoClickEnable = true;
}

void FingerClicker::HandleFingerDown(Vec3 /*pos*/) { ClickDown(false); }

void FingerClicker::HandleFingerUp(Vec3 /*pos*/) { ClickUp(false); }

void FingerClicker::ClickDown(bool isAutoClick) {
  if (isFingerDown) return;
  isFingerDown = true;
  lastClickTime = Now();
  if (gameController) gameController->OnFingerClickerDown(isAutoClick);
}

void FingerClicker::ClickUp(bool isAutoClick) {
  isFingerDown = false;
  if (gameController) gameController->OnFingerClickerUp(isAutoClick);
}

void FingerClicker::Configure(const LayoutContext& /*layout*/) {}

void FingerClicker::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  const std::string down = prefix + "ClickDown";
  registry.Register(down, [this, down](const ActionArgs& args) { ClickDown(ActionRegistry::BoolArg(args, 0, down)); });
  const std::string up = prefix + "ClickUp";
  registry.Register(up, [this, up](const ActionArgs& args) { ClickUp(ActionRegistry::BoolArg(args, 0, up)); });
  registry.Register(prefix + "StartAutoClickTimer", [this](const ActionArgs&) { StartAutoClickTimer(); });
}

void FingerClicker::Start() {
  // Touches must reach the clicker before its idle check, whatever the order of the scene tree.
  if (Scene* scene = GetScene()) touchController_ = scene->Root().GetComponentInChildren<FingerTouchController>();
}

void FingerClicker::OnEnable() {
  FingerTouchController::OnScreenTouchDown.Add(Event<Vec3>::Listener::Bind<&FingerClicker::HandleFingerDown>(this));
  FingerTouchController::OnScreenTouchUp.Add(Event<Vec3>::Listener::Bind<&FingerClicker::HandleFingerUp>(this));
}

void FingerClicker::OnDisable() {
  FingerTouchController::OnScreenTouchDown.Remove(Event<Vec3>::Listener::Bind<&FingerClicker::HandleFingerDown>(this));
  FingerTouchController::OnScreenTouchUp.Remove(Event<Vec3>::Listener::Bind<&FingerClicker::HandleFingerUp>(this));
}

void FingerClicker::Update(float /*frameDelta*/) {
  if (touchController_ && touchController_->GetNode()->IsActiveInHierarchy()) touchController_->DispatchFrameEvents();
  if (!isAutoClickEnable) return;
  // No other limit: while a held finger makes the auto presses fail, one routine starts per frame.
  // The span becomes float, not the clock: a float clock days into a session counts in half seconds.
  const float idle = static_cast<float>(Now() - lastClickTime);
  if (idle > GameConst::AUTO_CLICKER_INTERVAL_SEC) GetNode()->StartRoutine(AutoClickRoutine());
}

Routine FingerClicker::AutoClickRoutine() {
  ClickDown(true);
  co_await WaitSeconds{kAutoClickHoldSeconds};
  ClickUp(true);
}

double FingerClicker::Now() const {
  const Engine* engine = GetEngine();
  return engine ? engine->Clock().time : 0.0;
}

}  // namespace stall

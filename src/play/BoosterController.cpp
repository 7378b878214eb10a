/*
 * Runs one booster from start to finish as a chain of timer ticks and routines. StartBooster
 * launches the opening routine, which resets the counters and schedules HandleBoosterClick; a tick
 * that brings currTick up to tickTotal starts the finish routine, which restores the button and
 * calls finHandler. StopBooster works through the same counters, so the finish still comes from a
 * tick. Configure has to run before Awake, which turns the tune nodes into clips, and Init has to
 * supply the timer before a start.
 */
#include "play/BoosterController.h"

#include <cmath>
#include <limits>

#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "core/SoundPlayer.h"

namespace stall {

namespace {

constexpr const char* kBoosterSchedule = "booster";

// total / interval in float, truncated toward zero. A pair that gives no whole tick, or more
// ticks than an int32 holds, would leave the booster running for ever: it gets one tick.
std::int32_t TickCount(float intervalTime, float totalTime) {
  const float ticks = totalTime / intervalTime;
  // The negated test also catches NaN, as from 0 / 0, while 10 / 0 is infinite and caught by the
  // second. The int32 maximum rounds up to 2147483648 as a float, so a quotient let through fits
  // the cast.
  if (!(ticks >= 1.0f) || ticks >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
    Log::Warning(Format("booster: {0} s / {1} s gives no usable tick count; running one tick",
                        {totalTime, intervalTime}));
    return 1;
  }
  return static_cast<std::int32_t>(ticks);
}

}  // namespace

void BoosterController::Init(GameController* controller, GameTimer* boosterTimer) {
  gameController = controller;
  if (controller) controller->ListenToChanges(Event<GameChange>::Listener::Bind<&BoosterController::OnGameChanged>(this));
  gameTimer = boosterTimer;
  if (gameController) RefreshBoosterButton(gameController->boosterCount);
}

void BoosterController::OnGameChanged(GameChange changes) {
  if (Has(changes, GameChange::Boosters)) RefreshBoosterButton(gameController->boosterCount);
}

void BoosterController::RefreshBoosterButton(std::int32_t boosterCount) {
  if (boosterLabel) boosterLabel->SetText(Format("{0}", {boosterCount}));
}

void BoosterController::OnBoosterButtonClick() {
  if (gameController) gameController->HandleBoosterClick();
}

void BoosterController::StartBooster(float intervalTime, float totalTime, BoosterFinishHandler callback) {
  isBoosterRunning = true;
  GetNode()->StartRoutine(StartBoosterAndPlayEffectRoutine(intervalTime, totalTime, std::move(callback)));
}

Routine BoosterController::StartBoosterAndPlayEffectRoutine(float intervalTime, float totalTime,
                                                            BoosterFinishHandler callback) {
  finHandler = std::move(callback);
  autoClickIntervalTime = intervalTime;
  if (boosterAnimator) boosterAnimator->SetTrigger("Play");
  // Both counters must be set before the schedule: a finished run leaves currTick at tickTotal or
  // above, and with those old values the first new tick would finish at once.
  currTick = 0;
  tickTotal = TickCount(intervalTime, totalTime);
  if (gameTimer) {
    gameTimer->SetSchedule(kBoosterSchedule, autoClickIntervalTime, tickTotal,
                           [this](float gameTime) { HandleBoosterClick(gameTime); });
  } else {
    Log::Error("booster: no booster timer (BoosterController.Init was not given one); the booster cannot tick");
  }
  if (boosterButtonBox) boosterButtonBox->Hide();
  float drinkLength = 0.0f;
  if (drinkSoundPlayer) {
    drinkSoundPlayer->PlayEffectSound();
    if (drinkSoundPlayer->audioSource) drinkLength = drinkSoundPlayer->audioSource->ClipLength();
  }
  // The schedule is already set, so presses do not wait for the drink; only the tune does.
  co_await WaitSeconds{drinkLength};
  // A booster cut short during the drink has had its sounds stopped: no tune after that.
  if (isBoosterRunning && currTick < tickTotal) PlayBoosterTune();
}

void BoosterController::PlayBoosterTune() {
  if (bgms.empty() || !bgmSoundPlayer) return;
  Engine* engine = GetEngine();
  // The index is used unchecked, so Range has to leave out its upper bound: 3 tunes allow 0, 1 or
  // 2. Without an engine the first tune is taken.
  const int index = engine ? engine->GetRandom().Range(0, static_cast<int>(bgms.size())) : 0;
  if (bgmSoundPlayer->audioSource) bgmSoundPlayer->audioSource->SetClip(bgms[static_cast<std::size_t>(index)]);
  bgmSoundPlayer->PlayBackgroundSound();
}

void BoosterController::HandleBoosterClick(float /*gameTime*/) {
  GetNode()->StartRoutine(HandleBoosterClickRoutine());
  // StopBooster may have set currTick to the top; never step past the int32 range.
  if (currTick < std::numeric_limits<std::int32_t>::max()) currTick += 1;
  // The last tick still presses: with tickTotal 100 it raises currTick from 99 to 100, then starts
  // the finish. After StopBooster the next tick makes it 101, so a test for equality would miss
  // it.
  if (currTick >= tickTotal) GetNode()->StartRoutine(HandleBoosterFinRoutine());
}

Routine BoosterController::HandleBoosterClickRoutine() {
  if (gameController) gameController->HandleBoosterClickDown();
  co_await WaitSeconds{autoClickIntervalTime * 0.5f};
  if (gameController) gameController->HandleBoosterClickUp();
}

Routine BoosterController::HandleBoosterFinRoutine() {
  // A full interval lets the last press, released after half of one, end before the handler runs.
  co_await WaitSeconds{autoClickIntervalTime};
  // The tunes loop: left alone they would play on long after the booster.
  StopBoosterSound();
  if (boosterButtonBox) boosterButtonBox->Show();
  if (boosterAnimator) boosterAnimator->SetTrigger("Normal");
  // Cleared before the handler, which therefore sees IsBoosterRunning false and may set the flag
  // again without losing it.
  isBoosterRunning = false;
  if (finHandler) finHandler();
}

void BoosterController::StopBooster() {
  // isBoosterRunning stays true until the finish routine has run; the raised currTick is what
  // keeps the opening routine from starting a tune.
  currTick = tickTotal;
  StopBoosterSound();
}

void BoosterController::StopBoosterSound() {
  if (drinkSoundPlayer) drinkSoundPlayer->Stop();
  if (bgmSoundPlayer) bgmSoundPlayer->Stop();
}

void BoosterController::SetBoosterUIVisible(bool visible) {
  if (boosterButtonBox) boosterButtonBox->SetActive(visible);
}

void BoosterController::Configure(const LayoutContext& layout) {
  boosterAnimator = layout.OptionalComponentRef<Animator>("boosterAnimator");
  drinkSoundPlayer = layout.OptionalComponentRef<SoundPlayer>("drinkSoundPlayer");
  bgmSoundPlayer = layout.OptionalComponentRef<SoundPlayer>("bgmSoundPlayer");
  boosterButtonBox = &layout.NodeRef("boosterButtonBox");
  boosterLabel = &layout.ComponentRef<Label>("boosterLabel");
  if (layout.Has("bgms")) bgmNodes_ = layout.NodeList("bgms");
}

void BoosterController::Awake() {
  for (Node* node : bgmNodes_) {
    const AudioSource* source = node ? node->GetComponent<AudioSource>() : nullptr;
    if (source && source->Clip()) {
      bgms.push_back(source->Clip());
    } else {
      Log::Warning("booster: tune node " + (node ? node->Path() : std::string("?")) +
                   " has no AudioSource with a clip; it is left out");
    }
  }
  bgmNodes_.clear();
}

void BoosterController::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "OnBoosterButtonClick", [this](const ActionArgs&) { OnBoosterButtonClick(); });
  registry.Register(prefix + "StopBooster", [this](const ActionArgs&) { StopBooster(); });
  // The full name is copied into the lambda because BoolArg needs it at each call, after this
  // function has returned.
  const std::string visible = prefix + "SetBoosterUIVisible";
  registry.Register(visible,
                    [this, visible](const ActionArgs& args) { SetBoosterUIVisible(ActionRegistry::BoolArg(args, 0, visible)); });
  // Reads the pointers set by Configure; registered earlier, both nodes would be null.
  registry.RegisterNode(prefix + "boosterLabel", boosterLabel ? boosterLabel->GetNode() : nullptr);
  registry.RegisterNode(prefix + "boosterButtonBox", boosterButtonBox);
}

}  // namespace stall

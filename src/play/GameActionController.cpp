/*
 * Turns what happens in the game into sounds, vibration, character animation and flying labels.
 * Calls are passed on to the park, attacker and employee controllers, with stageId deciding
 * whether the attacker takes part, while the flying effects share SpawnFly, which copies a
 * template and shows the copy. References from the layout are optional, and a null one leaves out
 * just its own effect. Configure has to run before Init, which picks the stage's money label from
 * the configured list and sets up the character controllers.
 */
#include "play/GameActionController.h"

#include <limits>
#include <stdexcept>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "play/AttackerCharacterController.h"
#include "play/EmployCharacterController.h"
#include "play/ParkCharacterController.h"
#include "core/Haptics.h"
#include "core/SoundPlayer.h"
#include "ui/CharacterScriptPlayer.h"

namespace stall {

void GameActionController::Init(GameController* controller, std::int32_t stage) {
  gameController = controller;
  stageId = stage;
  clickerMoneyFlyTemplate = nullptr;
  // Stages count from 1 and the list from 0, so stage 3 takes entry 2. Without the lower bound,
  // stage 0 would pass the size test and index far outside the list.
  if (stageId >= 1 && static_cast<std::size_t>(stageId) <= clickerMoneyFlyTemplates.size()) {
    clickerMoneyFlyTemplate = clickerMoneyFlyTemplates[static_cast<std::size_t>(stageId - 1)];
  } else if (!clickerMoneyFlyTemplates.empty()) {
    // Without the layout's list (bare tests) there is simply no money label; a list that
    // lacks this stage is a layout mistake worth naming.
    throw std::runtime_error(Format("GameActionController: no clickerMoneyFlyTemplates entry for stage {0} "
                                    "(the layout lists {1})",
                                    {stageId, static_cast<std::int64_t>(clickerMoneyFlyTemplates.size())}));
  }
  if (parkCharacterController) parkCharacterController->Init(stageId);
  if (attackerCharacterController) attackerCharacterController->Init();
  if (employCharacterController && controller) employCharacterController->Init(controller, this);
}

void GameActionController::SetGameVisible(bool /*visible*/) {}

void GameActionController::PlayBuy() {
  if (buySoundPlayer) buySoundPlayer->PlayEffectSound();
  Haptics::Buzz(GetEngine(), Haptics::kPurchaseMs);
}

void GameActionController::PlayClickerDown(bool isAutoClick) {
  if (parkCharacterController) parkCharacterController->PlayClickerDown();
  // Auto-clicks move the character like a real press but stay silent.
  if (!isAutoClick && fingerClickerDownSoundPlayer) fingerClickerDownSoundPlayer->PlayEffectSound();
}

void GameActionController::PlayClickerUp() {
  if (parkCharacterController) parkCharacterController->PlayClickerUp();
}

// Gathers money and shows the sum at most once per kShortestGap. After a label at 10.0 s, taps of
// 5 at 10.1 and 10.2 s only add to the sum, and one at 10.35 s shows 15. A sum not yet shown waits
// for a later call.
void GameActionController::PlayClickerMoneyFly(std::int64_t money) {
  // A booster taps ten times a second: one label for the taps of a short span keeps each readable.
  constexpr double kShortestGap = 0.3;
  // Comparing with the room left avoids the overflow that adding first could cause. It relies on
  // the pending sum not being negative; a sum too large stays at the int64 maximum.
  pendingFlyMoney_ = money > std::numeric_limits<std::int64_t>::max() - pendingFlyMoney_
                         ? std::numeric_limits<std::int64_t>::max()
                         : pendingFlyMoney_ + money;
  const double now = GetScene() ? GetScene()->Clock().time : 0.0;
  if (now - lastMoneyFlyTime_ < kShortestGap) return;
  Node* fly = SpawnFly(clickerMoneyFlyTemplate);
  // The time and the sum are reset only once a label exists, so a failed spawn loses no money from
  // the next one.
  if (!fly) return;
  lastMoneyFlyTime_ = now;
  if (Label* label = fly->GetComponentInChildren<Label>()) label->SetText(Format("+ {0:N0}", {pendingFlyMoney_}));
  pendingFlyMoney_ = 0;
}

void GameActionController::PlayClickerGemFly(std::int32_t gem) {
  Node* fly = SpawnFly(clickerGemFlyTemplate);
  if (!fly) return;
  if (Label* label = fly->GetComponentInChildren<Label>()) label->SetText(Format("+ {0:N0}", {gem}));
}

void GameActionController::PlayMissFly() { SpawnFly(missFlyTemplate); }

void GameActionController::PlayAttackTime() {
  if (IsGuardStage() && attackerCharacterController) attackerCharacterController->PlayAttackTime();
}

void GameActionController::PlayAvoidFail(float animTime) {
  if (IsGuardStage() && attackerCharacterController) attackerCharacterController->PlayAvoidFail(animTime);
  if (parkCharacterController) parkCharacterController->PlayAvoidFail(animTime);
  PlayMissFly();
}

void GameActionController::PlayAvoidSuccess(float animTime) {
  if (IsGuardStage() && attackerCharacterController) attackerCharacterController->PlayAvoidSuccess(animTime);
  if (parkCharacterController) parkCharacterController->PlayAvoidSuccess(animTime);
}

// The attacker reacts as it does to a dodge by hand, but here the employee dodges and the park
// character is left alone.
void GameActionController::PlayAutoAvoid(float animTime) {
  if (IsGuardStage() && attackerCharacterController) attackerCharacterController->PlayAvoidSuccess(animTime);
  if (employCharacterController) employCharacterController->PlayAvoid(animTime);
}

void GameActionController::PlayAutoAvoidBuy() {
  if (employCharacterController) employCharacterController->PlayNormal();
}

void GameActionController::OnEmployCharTouched(Node* /*obj*/, Vec3 /*pos*/) {
  if (!gameController || !gameController->isClickerMode) return;
  // Tested before the mission, so below the required level the balloon shows whatever the
  // mission's state. From that level on, a missing or cleared mission makes the tap do nothing.
  if (gameController->playerLevel < GameConst::EMPLOY_REQ_LEVEL) {
    if (employCharacterController) employCharacterController->PlayEmptyBalloon();
    return;
  }
  const MissionInfo* mission = gameController->GetEmployMissionInfo();
  if (!mission || mission->isClear) return;
  if (charScriptPlayer) charScriptPlayer->Play(Format("st{0:D2}_employ_hello", {stageId}), {});
}

// The limit itself still counts as a guard stage. Above it the attacker is left out even if the
// layout supplies one.
bool GameActionController::IsGuardStage() const { return stageId <= GameConst::GUARD_MAX_STAGE_ID; }

Node* GameActionController::SpawnFly(const Node* flyTemplate) {
  if (!flyTemplate) return nullptr;
  // The copy goes beside its template, so both positions are measured from the same parent.
  Node* parent = flyTemplate->Parent() ? flyTemplate->Parent() : GetNode();
  Node* fly = Instantiate(*flyTemplate, parent);
  // Quick taps would stack every effect on the template's spot; a small random shift keeps each readable.
  if (Engine* engine = GetEngine()) {
    constexpr float kSpreadX = 3.0f;  // world units either side
    constexpr float kSpreadY = 0.8f;  // world units upward
    // Only the copy moves, so shifts do not add up from one effect to the next: a template at x =
    // 2 gives copies between -1 and 5.
    fly->position.x += engine->GetRandom().Range(-kSpreadX, kSpreadX);
    fly->position.y += engine->GetRandom().Range(0.0f, kSpreadY);
  }
  fly->Show();
  return fly;
}

void GameActionController::Configure(const LayoutContext& layout) {
  parkCharacterController = layout.OptionalComponentRef<ParkCharacterController>("parkCharacterController");
  attackerCharacterController = layout.OptionalComponentRef<AttackerCharacterController>("attackerCharacterController");
  employCharacterController = layout.OptionalComponentRef<EmployCharacterController>("employCharacterController");
  charScriptPlayer = layout.OptionalComponentRef<CharacterScriptPlayer>("charScriptPlayer");
  fingerClickerDownSoundPlayer = layout.OptionalComponentRef<SoundPlayer>("fingerClickerDownSoundPlayer");
  buySoundPlayer = layout.OptionalComponentRef<SoundPlayer>("buySoundPlayer");
  // Without the key an empty list stays empty, which Init accepts; a list that is given must reach
  // the stage, or Init throws.
  if (layout.Has("clickerMoneyFlyTemplates")) clickerMoneyFlyTemplates = layout.NodeList("clickerMoneyFlyTemplates");
  clickerGemFlyTemplate = layout.OptionalNodeRef("clickerGemFlyTemplate");
  missFlyTemplate = layout.OptionalNodeRef("missFlyTemplate");
}

void GameActionController::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  // Registers a method taking one float. This helper may capture by reference because it is used
  // only inside this function; the inner lambda is kept by the registry, so it copies the name and
  // the method pointer.
  const auto number = [&](const std::string& name, void (GameActionController::*play)(float)) {
    const std::string action = prefix + name;
    registry.Register(action, [this, action, play](const ActionArgs& args) {
      (this->*play)(static_cast<float>(ActionRegistry::NumberArg(args, 0, action)));
    });
  };
  registry.Register(prefix + "PlayBuy", [this](const ActionArgs&) { PlayBuy(); });
  registry.Register(prefix + "PlayMissFly", [this](const ActionArgs&) { PlayMissFly(); });
  registry.Register(prefix + "PlayAttackTime", [this](const ActionArgs&) { PlayAttackTime(); });
  registry.Register(prefix + "PlayAutoAvoidBuy", [this](const ActionArgs&) { PlayAutoAvoidBuy(); });
  registry.Register(prefix + "OnEmployCharTouched", [this](const ActionArgs&) { OnEmployCharTouched(nullptr, {}); });
  number("PlayAvoidFail", &GameActionController::PlayAvoidFail);
  number("PlayAvoidSuccess", &GameActionController::PlayAvoidSuccess);
  number("PlayAutoAvoid", &GameActionController::PlayAutoAvoid);
}

}  // namespace stall

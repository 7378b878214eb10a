#include "play/GameActionController.h"

#include <stdexcept>

#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "presentation/SoundPlayer.h"

namespace stall {

void GameActionController::Init(GameController* controller, std::int32_t stage) {
  gameController = controller;
  stageId = stage;
  if (stageId < 1 || static_cast<std::size_t>(stageId) > clickerMoneyFlyTemplates.size()) {
    clickerMoneyFlyTemplate = nullptr;
    // Without the layout's list (bare tests) there is simply no money label; a list that
    // lacks this stage is a layout mistake worth naming.
    if (!clickerMoneyFlyTemplates.empty()) {
      throw std::runtime_error(Format("GameActionController: no clickerMoneyFlyTemplates entry for stage {0} "
                                      "(the layout lists {1})",
                                      {stageId, static_cast<std::int64_t>(clickerMoneyFlyTemplates.size())}));
    }
    return;
  }
  clickerMoneyFlyTemplate = clickerMoneyFlyTemplates[static_cast<std::size_t>(stageId - 1)];
}

void GameActionController::SetGameVisible(bool /*visible*/) {}

void GameActionController::PlayBuy() {
  if (buySoundPlayer) buySoundPlayer->PlayEffectSound();
}

void GameActionController::PlayClickerDown(bool isAutoClick) {
  TriggerStreamer("ClickerDown");
  if (!isAutoClick && fingerClickerDownSoundPlayer) fingerClickerDownSoundPlayer->PlayEffectSound();
}

void GameActionController::PlayClickerUp() { TriggerStreamer("ClickerUp"); }

void GameActionController::PlayClickerMoneyFly(std::int64_t money) {
  Node* fly = SpawnFly(clickerMoneyFlyTemplate);
  if (!fly) return;
  if (Label* label = fly->GetComponentInChildren<Label>()) label->SetText(Format("+ {0:N0}", {money}));
}

void GameActionController::PlayClickerGemFly(std::int32_t gem) {
  Node* fly = SpawnFly(clickerGemFlyTemplate);
  if (!fly) return;
  if (Label* label = fly->GetComponentInChildren<Label>()) label->SetText(Format("+ {0:N0}", {gem}));
}

void GameActionController::PlayMissFly() { SpawnFly(missFlyTemplate); }

// The characters that play these come with the attack-avoid game.
void GameActionController::PlayAttackTime() {}
void GameActionController::PlayAvoidFail(float /*animTime*/) { PlayMissFly(); }
void GameActionController::PlayAvoidSuccess(float /*animTime*/) {}
void GameActionController::PlayAutoAvoid(float /*animTime*/) {}
void GameActionController::PlayAutoAvoidBuy() {}
void GameActionController::OnEmployCharTouched(Node* /*obj*/, Vec3 /*pos*/) {}

Node* GameActionController::SpawnFly(const Node* flyTemplate) {
  if (!flyTemplate) return nullptr;
  Node* parent = flyTemplate->Parent() ? flyTemplate->Parent() : GetNode();
  Node* fly = Instantiate(*flyTemplate, parent);
  fly->Show();
  return fly;
}

void GameActionController::TriggerStreamer(const char* trigger) {
  if (!parkCharacterController) return;
  if (Animator* animator = parkCharacterController->GetComponentInChildren<Animator>()) animator->SetTrigger(trigger);
}

void GameActionController::Configure(const LayoutContext& layout) {
  parkCharacterController = layout.OptionalNodeRef("parkCharacterController");
  fingerClickerDownSoundPlayer = layout.OptionalComponentRef<SoundPlayer>("fingerClickerDownSoundPlayer");
  buySoundPlayer = layout.OptionalComponentRef<SoundPlayer>("buySoundPlayer");
  if (layout.Has("clickerMoneyFlyTemplates")) clickerMoneyFlyTemplates = layout.NodeList("clickerMoneyFlyTemplates");
  clickerGemFlyTemplate = layout.OptionalNodeRef("clickerGemFlyTemplate");
  missFlyTemplate = layout.OptionalNodeRef("missFlyTemplate");
}

void GameActionController::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "PlayBuy", [this](const ActionArgs&) { PlayBuy(); });
  registry.Register(prefix + "PlayMissFly", [this](const ActionArgs&) { PlayMissFly(); });
}

}  // namespace stall

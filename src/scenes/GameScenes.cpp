#include "scenes/GameScenes.h"

#include "core/AdsController.h"
#include "core/GameController.h"
#include "core/GameSceneController.h"
#include "core/GameTimer.h"
#include "core/StartSceneController.h"
#include "engine/Animator.h"
#include "engine/LayoutBuilder.h"
#include "engine/audio/AudioSource.h"
#include "play/AttackerAvoidController.h"
#include "play/BoosterController.h"
#include "play/BuffEmpWindow.h"
#include "play/EmployWindow.h"
#include "play/FingerClicker.h"
#include "play/FingerTouchCollider.h"
#include "play/FingerTouchController.h"
#include "play/GameActionController.h"
#include "play/GameTouchTrigger.h"
#include "play/InviteWindow.h"
#include "play/MapWindow.h"
#include "play/MukbangController.h"
#include "play/OptionWindow.h"
#include "play/SceneryController.h"
#include "play/ShopWindow.h"
#include "play/SpriteTouch.h"
#include "play/Stage06SceneryController.h"
#include "presentation/BlinkObject.h"
#include "presentation/ButtonController.h"
#include "presentation/CameraRatioFixer.h"
#include "presentation/CanvasRatioEditor.h"
#include "presentation/DestroyOnExit.h"
#include "presentation/FullScreenImage.h"
#include "presentation/FullscreenPanel.h"
#include "presentation/ImageStretch.h"
#include "presentation/OnOffObject.h"
#include "presentation/OutsideCameraObject.h"
#include "presentation/Rotate.h"
#include "presentation/RotateForever.h"
#include "presentation/SoundPlayer.h"
#include "ui/CharScript.h"
#include "ui/CharScriptController.h"
#include "ui/CharacterScriptPlayer.h"
#include "ui/GameLabelReplacer.h"
#include "ui/GameUIController.h"
#include "ui/LevelupBox.h"
#include "ui/LevelupWindow.h"
#include "ui/MessageWindow.h"
#include "ui/MissionBox.h"
#include "ui/MissionWindow.h"
#include "ui/PopupWindow.h"
#include "ui/PopupWindowButton.h"
#include "ui/ShortcutPlayer.h"

namespace stall {

namespace {

void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.Register<AdsController>("AdsController");
  registry.Register<GameController>("GameController");
  registry.Register<GameSceneController>("GameSceneController");
  registry.Register<GameTimer>("GameTimer");
  registry.Register<StartSceneController>("StartSceneController");
}

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
  registry.Register<AudioSource>("AudioSource");
}

void RegisterPlayComponents(ComponentRegistry& registry) {
  registry.Register<AttackerAvoidController>("AttackerAvoidController");
  registry.Register<BoosterController>("BoosterController");
  registry.Register<BuffEmpWindow>("BuffEmpWindow");
  registry.Register<EmployWindow>("EmployWindow");
  registry.Register<FingerClicker>("FingerClicker");
  registry.Register<FingerTouchCollider>("FingerTouchCollider");
  registry.Register<FingerTouchController>("FingerTouchController");
  registry.Register<GameActionController>("GameActionController");
  registry.Register<GameTouchTrigger>("GameTouchTrigger");
  registry.Register<InviteWindow>("InviteWindow");
  registry.Register<MapWindow>("MapWindow");
  registry.Register<MukbangController>("MukbangController");
  registry.Register<OptionWindow>("OptionWindow");
  registry.Register<SceneryController>("SceneryController");
  registry.Register<ShopWindow>("ShopWindow");
  registry.Register<SpriteTouch>("SpriteTouch");
  registry.Register<Stage06SceneryController>("Stage06SceneryController");
}

void RegisterPresentationComponents(ComponentRegistry& registry) {
  registry.Register<BlinkObject>("BlinkObject");
  registry.Register<ButtonController>("ButtonController");
  registry.Register<CameraRatioFixer>("CameraRatioFixer");
  registry.Register<CanvasRatioEditor>("CanvasRatioEditor");
  registry.Register<DestroyOnExit>("DestroyOnExit");
  registry.Register<FullScreenImage>("FullScreenImage");
  registry.Register<FullscreenPanel>("FullscreenPanel");
  registry.Register<ImageStretch>("ImageStretch");
  registry.Register<OnOffObject>("OnOffObject");
  registry.Register<OutsideCameraObject>("OutsideCameraObject");
  registry.Register<Rotate>("Rotate");
  registry.Register<RotateForever>("RotateForever");
  registry.Register<SoundPlayer>("SoundPlayer");
}

void RegisterUIComponents(ComponentRegistry& registry) {
  registry.Register<CharacterScriptPlayer>("CharacterScriptPlayer");
  registry.Register<CharScript>("CharScript");
  registry.Register<CharScriptController>("CharScriptController");
  registry.Register<GameLabelReplacer>("GameLabelReplacer");
  registry.Register<GameUIController>("GameUIController");
  registry.Register<LevelupBox>("LevelupBox");
  registry.Register<LevelupWindow>("LevelupWindow");
  registry.Register<MessageWindow>("MessageWindow");
  registry.Register<MissionBox>("MissionBox");
  registry.Register<MissionWindow>("MissionWindow");
  registry.Register<PopupWindow>("PopupWindow");
  registry.Register<PopupWindowButton>("PopupWindowButton");
  registry.Register<ShortcutPlayer>("ShortcutPlayer");
}

}  // namespace

void RegisterGameComponents(ComponentRegistry& registry) {
  RegisterCoreComponents(registry);
  RegisterEngineComponents(registry);
  RegisterPlayComponents(registry);
  RegisterPresentationComponents(registry);
  RegisterUIComponents(registry);
}

void RegisterGameScenes(Engine& engine, const ComponentRegistry& registry, const GameOptions& /*options*/) {
  for (const char* name : {"StartScene", "GameScene"}) {
    engine.RegisterScene(name, [&registry, name](Scene& scene) { LayoutBuilder(registry).BuildFromResource(scene, name); });
  }
}

}  // namespace stall

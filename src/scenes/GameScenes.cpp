/*
 * Fills the component registry with name-to-type pairs and gives the engine the builders of two
 * scenes. RegisterGameComponents runs five group functions over one registry, and the callbacks
 * from RegisterGameScenes use that registry when a scene is built. The title is built straight
 * from its resource, while the game scene goes through a PreparedLayout shared by its callback and
 * the idle-time preparation: whichever needs the document first parses it for both.
 */
#include "scenes/GameScenes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AdsController.h"
#include "core/GameController.h"
#include "scenes/GameSceneController.h"
#include "core/GameTimer.h"
#include "core/PlayStats.h"
#include "core/SponsorBreak.h"
#include "features/title/StartSceneController.h"
#include "engine/Animator.h"
#include "engine/LayoutBuilder.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "play/AttackerAvoidController.h"
#include "play/AttackerCharacterController.h"
#include "play/AvoidButton.h"
#include "play/BoosterController.h"
#include "play/CharacterRandomPose.h"
#include "play/DeliveryPlayer.h"
#include "play/EmployCharacterController.h"
#include "play/FingerClicker.h"
#include "play/FingerTouchCollider.h"
#include "play/FingerTouchController.h"
#include "play/GameActionController.h"
#include "play/GameTouchTrigger.h"
#include "play/MukbangController.h"
#include "play/ParkCharacterController.h"
#include "play/SceneryController.h"
#include "play/SpriteTouch.h"
#include "play/Stage06SceneryController.h"
#include "presentation/BlinkObject.h"
#include "engine/widgets/ButtonController.h"
#include "presentation/CameraRatioFixer.h"
#include "presentation/CanvasRatioEditor.h"
#include "presentation/DestroyOnExit.h"
#include "presentation/FullScreenImage.h"
#include "presentation/FullscreenPanel.h"
#include "features/developer/GameSceneTest.h"
#include "presentation/ImageStretch.h"
#include "engine/widgets/OnOffObject.h"
#include "presentation/OutsideCameraObject.h"
#include "presentation/RainDropController.h"
#include "presentation/Rotate.h"
#include "presentation/RotateForever.h"
#include "core/SoundPlayer.h"
#include "scenes/PreparedLayout.h"
#include "features/employees/BuffEmpBox.h"
#include "features/saves/BackupWindow.h"
#include "features/employees/BuffEmpWindow.h"
#include "features/story/CharScript.h"
#include "features/story/CharScriptController.h"
#include "ui/CharacterScriptPlayer.h"
#include "features/employees/EmployBox.h"
#include "features/employees/EmployWindow.h"
#include "features/story/GameLabelReplacer.h"
#include "ui/GameUIController.h"
#include "features/broadcast/InviteBox.h"
#include "features/broadcast/InviteWindow.h"
#include "features/levelup/LevelupBox.h"
#include "features/levelup/LevelupWindow.h"
#include "features/map/MapIcon.h"
#include "features/map/MapWindow.h"
#include "engine/widgets/MessageWindow.h"
#include "features/missions/MissionBox.h"
#include "features/missions/MissionWindow.h"
#include "features/options/OptionWindow.h"
#include "features/saves/SaveTransferPanel.h"
#include "engine/widgets/PopupWindow.h"
#include "engine/widgets/PopupWindowButton.h"
#include "features/shop/ShopBox.h"
#include "features/shop/ShopTicketButton.h"
#include "features/shop/ShopWindow.h"
#include "ui/ShortcutPlayer.h"

namespace stall {

namespace {

// The developer panel's subtree in the game scene's layout.
constexpr std::string_view DEV_PANEL_PATH = "canvas/DevPanel";

// The quoted names are what layouts use, and they are separate from the C++ class names: a renamed
// class keeps its layouts working as long as its string stays, while a changed string means
// changing the layouts that use it. The same holds in the other groups.
void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.Register<AdsController>("AdsController");
  registry.Register<GameController>("GameController");
  registry.Register<GameSceneController>("GameSceneController");
  registry.Register<GameTimer>("GameTimer");
  registry.Register<PlayStats>("PlayStats");
  registry.Register<SponsorBreak>("SponsorBreak");
  registry.Register<StartSceneController>("StartSceneController");
}

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
  // PreparedLayout::ComponentTexts also looks components up by type string, as with "AudioSource"
  // and its "clip" setting, so this name matters beyond building nodes.
  registry.Register<AudioSource>("AudioSource");
}

void RegisterPlayComponents(ComponentRegistry& registry) {
  registry.Register<AttackerAvoidController>("AttackerAvoidController");
  registry.Register<AttackerCharacterController>("AttackerCharacterController");
  registry.Register<AvoidButton>("AvoidButton");
  registry.Register<BoosterController>("BoosterController");
  registry.Register<CharacterRandomPose>("CharacterRandomPose");
  registry.Register<DeliveryPlayer>("DeliveryPlayer");
  registry.Register<EmployCharacterController>("EmployCharacterController");
  registry.Register<FingerClicker>("FingerClicker");
  registry.Register<FingerTouchCollider>("FingerTouchCollider");
  registry.Register<FingerTouchController>("FingerTouchController");
  registry.Register<GameActionController>("GameActionController");
  registry.Register<GameTouchTrigger>("GameTouchTrigger");
  registry.Register<MukbangController>("MukbangController");
  registry.Register<ParkCharacterController>("ParkCharacterController");
  // PreparedLayout::ListedWorldPictures finds the stage scenery by this type string and the
  // setting "stageBackgroundTemplates"; a new name here would have to be used there too.
  registry.Register<SceneryController>("SceneryController");
  registry.Register<SpriteTouch>("SpriteTouch");
  registry.Register<Stage06SceneryController>("Stage06SceneryController");
}

// Grouped by role rather than by folder: SoundPlayer comes from core, ButtonController and
// OnOffObject from engine/widgets. The registry is given just the name and the type, not the
// group.
void RegisterPresentationComponents(ComponentRegistry& registry) {
  registry.Register<BlinkObject>("BlinkObject");
  registry.Register<ButtonController>("ButtonController");
  // Its static FixRatio is also called directly by GameSceneController::Awake, without going
  // through a component.
  registry.Register<CameraRatioFixer>("CameraRatioFixer");
  registry.Register<CanvasRatioEditor>("CanvasRatioEditor");
  registry.Register<DestroyOnExit>("DestroyOnExit");
  registry.Register<FullScreenImage>("FullScreenImage");
  registry.Register<FullscreenPanel>("FullscreenPanel");
  // Registered with or without the developer panel, since GameOptions does not reach this
  // function. Without the panel it is the layout's nodes that are dropped, not the type.
  registry.Register<GameSceneTest>("GameSceneTest");
  registry.Register<ImageStretch>("ImageStretch");
  registry.Register<OnOffObject>("OnOffObject");
  registry.Register<OutsideCameraObject>("OutsideCameraObject");
  registry.Register<RainDropController>("RainDropController");
  registry.Register<Rotate>("Rotate");
  registry.Register<RotateForever>("RotateForever");
  registry.Register<SoundPlayer>("SoundPlayer");
}

// A new window or box needs its line here, and its include above, before a layout can name it.
void RegisterUIComponents(ComponentRegistry& registry) {
  registry.Register<BuffEmpBox>("BuffEmpBox");
  registry.Register<BackupWindow>("BackupWindow");
  registry.Register<BuffEmpWindow>("BuffEmpWindow");
  registry.Register<CharacterScriptPlayer>("CharacterScriptPlayer");
  registry.Register<CharScript>("CharScript");
  registry.Register<CharScriptController>("CharScriptController");
  registry.Register<EmployBox>("EmployBox");
  registry.Register<EmployWindow>("EmployWindow");
  registry.Register<GameLabelReplacer>("GameLabelReplacer");
  registry.Register<GameUIController>("GameUIController");
  registry.Register<InviteBox>("InviteBox");
  registry.Register<InviteWindow>("InviteWindow");
  registry.Register<LevelupBox>("LevelupBox");
  registry.Register<LevelupWindow>("LevelupWindow");
  registry.Register<MapIcon>("MapIcon");
  registry.Register<MapWindow>("MapWindow");
  registry.Register<MessageWindow>("MessageWindow");
  registry.Register<MissionBox>("MissionBox");
  registry.Register<MissionWindow>("MissionWindow");
  registry.Register<OptionWindow>("OptionWindow");
  registry.Register<PopupWindow>("PopupWindow");
  registry.Register<PopupWindowButton>("PopupWindowButton");
  registry.Register<SaveTransferPanel>("SaveTransferPanel");
  registry.Register<ShopBox>("ShopBox");
  registry.Register<ShopTicketButton>("ShopTicketButton");
  registry.Register<ShopWindow>("ShopWindow");
  registry.Register<ShortcutPlayer>("ShortcutPlayer");
}

}  // namespace

// No name appears in two groups, so the order of these calls is free. Fill the registry before a
// scene is built from it: the scene callbacks hold a reference and use it at that moment.
void RegisterGameComponents(ComponentRegistry& registry) {
  RegisterCoreComponents(registry);
  RegisterEngineComponents(registry);
  RegisterPlayComponents(registry);
  RegisterPresentationComponents(registry);
  RegisterUIComponents(registry);
}

void RegisterGameScenes(Engine& engine, const ComponentRegistry& registry, const GameOptions& options) {
  // The registry is captured by reference, not copied. The title's layout is loaded by name
  // whenever this callback runs; no parsed document is kept here.
  engine.RegisterScene("StartScene",
                       [&registry](Scene& scene) { LayoutBuilder(registry).BuildFromResource(scene, "StartScene"); });
  // Without the developer panel its subtree is left out before building, so none of its
  // operations exist in a player's game.
  std::vector<std::string> leaveOut;
  // The options are read here once and not kept, so the choice holds for later builds of the scene
  // too. With the panel the list stays empty; without it, it holds the one path "canvas/DevPanel".
  if (!options.developerPanel) leaveOut.emplace_back(DEV_PANEL_PATH);
  // Shared ownership keeps the document alive after this function returns: the scene callback
  // holds one reference and the queued preparation is given another.
  auto gameLayout = std::make_shared<PreparedLayout>("GameScene", std::move(leaveOut));
  engine.RegisterScene("GameScene", [&registry, gameLayout](Scene& scene) {
    // Get returns the document already in memory, or reads and parses it now if the scene is
    // opened before the idle work got to it. A second build of the scene reuses the same document.
    LayoutBuilder(registry).Build(scene, gameLayout->Get(scene.GetEngine()->GetResources()), gameLayout->Name());
    // Comes after Build, so a build that throws leaves the layout unmarked.
    gameLayout->MarkBuilt();
  });
  // The title shows long before a tap on it: the game scene's files are read in its idle frames.
  PreparedLayout::QueuePreparation(engine, gameLayout);
}

}  // namespace stall

// The options window: sound on or off, music on or off, automatic taps on or off, restart from the
// first playthrough, and quit. The sound setting is the shared volumes' and is never saved; the music
// switch silences only music and is kept in the save (PlayerOptions), as is reduced motion, which
// follows the device's preference until the player chooses, and vibration.
// Must not change counters: the auto-click option goes through GameController, which saves it.
// The save's buttons in the same window (export, import, backups) belong to SaveTransferPanel.
#pragma once

#include <string>

#include "core/GameWindow.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/PopupResultType.h"

namespace stall {

class Button;
class GameController;
class Node;
class OnOffObject;

class OptionWindow : public Component, public Configurable, public ActionSource, public GameWindow {
 public:
  static constexpr std::string_view RESTART_POPUP = "WarningDialog";

  // The window's root; this node unless the layout names one ("window").
  Node* window = nullptr;
  Button* soundButton = nullptr;
  Button* musicButton = nullptr;
  Button* motionButton = nullptr;
  Button* hapticsButton = nullptr;
  Button* statsButton = nullptr;
  Button* autoClickButton = nullptr;
  Button* restartButton = nullptr;
  Button* quitButton = nullptr;
  GameController* gameController = nullptr;
  // Found inside the two buttons at Init.
  OnOffObject* soundSwitch = nullptr;
  OnOffObject* musicSwitch = nullptr;
  OnOffObject* motionSwitch = nullptr;
  OnOffObject* hapticsSwitch = nullptr;
  OnOffObject* autoClickSwitch = nullptr;

  // Stores the reference, finds the switches, listens to the buttons and sets the engine's reduced
  // motion from the save (or the device's preference when the player has not chosen).
  void Init(GameController* gameController) override;
  // Shows the window, then both switches.
  void OpenWindow() override;
  void CloseWindow() override;
  void Refresh();

  // On while the effect volume is above 0.
  void RefreshSoundButton();
  // On while music plays at all.
  void RefreshMusicButton();
  // Follows the engine's reduced motion.
  void RefreshMotionButton();
  // Follows the saved vibration switch.
  void RefreshHapticsButton();
  // Follows GameController.isAutoClickEnabled.
  void RefreshAutoClickButton();
  // Both volumes to 0 when the effects are audible, else both to 1.
  void OnSoundButtonClick();
  // Flips the music switch and saves it; the effects stay as they are.
  void OnMusicButtonClick();
  // Flips reduced motion and saves the player's choice.
  void OnMotionButtonClick();
  // Flips the vibration switch and saves it; on, it buzzes once so the player feels what it is.
  void OnHapticsButtonClick();
  // The statistics page: the game's figures on the notice window, titled 기록.
  void OnStatsButtonClick();
  // Flips the auto-click option (saved by GameController).
  void OnAutoClickButtonClick();
  // Asks the restart warning; only Yes restarts.
  void OnRestartButtonClick();
  // Yes: playthrough 1 from scratch and the title scene; any other answer changes nothing.
  void OnRestartMsgResult(PopupResultType result);
  // Ends the application.
  void OnQuitButtonClick();

  // Keys: window, soundButton, musicButton, motionButton, hapticsButton, statsButton, autoClickButton, restartButton, quitButton (all optional).
  void Configure(const LayoutContext& layout) override;
  // Every operation above but Init ("OnRestartMsgResult" takes the answer's number);
  // nodes window, soundButton, musicButton, autoClickButton.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  bool listening_ = false;
};

}  // namespace stall

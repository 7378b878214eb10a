/*
 * Connects the option buttons to the settings they change and keeps each on/off switch in step
 * with its setting. Configure finds the buttons, Init finds the switches inside them and
 * subscribes the click handlers, and a handler for a switch changes the setting first and then
 * calls the matching Refresh method. The switches hold no state of their own that is read back:
 * their values come from SoundPlayer, PlayerOptions, the engine or the GameController. Restarting
 * goes through a popup, whose answer arrives in a separate callback.
 */
#include "features/options/OptionWindow.h"

#include <stdexcept>

#include "core/GameController.h"
#include "core/GameLogics.h"
#include "core/PlayStats.h"
#include "core/PlayerOptions.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "core/Haptics.h"
#include "engine/widgets/OnOffObject.h"
#include "core/SoundPlayer.h"
#include "engine/Int32Arg.h"
#include "engine/widgets/MessageWindow.h"
#include "engine/widgets/PopupWindow.h"

namespace stall {

namespace {

// Null when the button is absent or has no OnOffObject below it; the Refresh methods test for
// that, so a button without a switch still works.
OnOffObject* SwitchIn(Button* button) {
  return button ? button->GetNode()->GetComponentInChildren<OnOffObject>() : nullptr;
}

}  // namespace

// Must follow Configure, because the switches are looked up through the button pointers it sets.
// Everything above the guard runs again on a repeated call, so the switches are found anew and the
// saved motion setting is applied again, while the click handlers are added once.
void OptionWindow::Init(GameController* controller) {
  gameController = controller;
  soundSwitch = SwitchIn(soundButton);
  musicSwitch = SwitchIn(musicButton);
  motionSwitch = SwitchIn(motionButton);
  hapticsSwitch = SwitchIn(hapticsButton);
  if (Engine* engine = GetEngine()) {
    // The device's preference is passed as the fallback, and the result goes to the engine here so
    // that it applies before the window is ever opened.
    engine->SetReducedMotion(PlayerOptions::LoadReducedMotion(engine->GetDevice().PrefersReducedMotion()));
  }
  autoClickSwitch = SwitchIn(autoClickButton);
  // Init runs once per scene; the guard keeps a second call from doubling every press.
  if (listening_) return;
  // Set even when some buttons are absent, so a button assigned after this first call gets no
  // handler from a later Init.
  listening_ = true;
  if (soundButton) soundButton->onClick.Add(Delegate<>::Bind<&OptionWindow::OnSoundButtonClick>(this));
  if (musicButton) musicButton->onClick.Add(Delegate<>::Bind<&OptionWindow::OnMusicButtonClick>(this));
  if (motionButton) motionButton->onClick.Add(Delegate<>::Bind<&OptionWindow::OnMotionButtonClick>(this));
  if (hapticsButton) hapticsButton->onClick.Add(Delegate<>::Bind<&OptionWindow::OnHapticsButtonClick>(this));
  if (statsButton) statsButton->onClick.Add(Delegate<>::Bind<&OptionWindow::OnStatsButtonClick>(this));
  if (autoClickButton) autoClickButton->onClick.Add(Delegate<>::Bind<&OptionWindow::OnAutoClickButtonClick>(this));
  if (restartButton) restartButton->onClick.Add(Delegate<>::Bind<&OptionWindow::OnRestartButtonClick>(this));
  if (quitButton) quitButton->onClick.Add(Delegate<>::Bind<&OptionWindow::OnQuitButtonClick>(this));
}

// Refreshing on every opening picks up settings that changed elsewhere while the window was
// closed.
void OptionWindow::OpenWindow() {
  if (window) window->Show();
  Refresh();
}

void OptionWindow::CloseWindow() {
  if (window) window->Hide();
}

void OptionWindow::Refresh() {
  RefreshSoundButton();
  RefreshMusicButton();
  RefreshMotionButton();
  RefreshHapticsButton();
  RefreshAutoClickButton();
}

void OptionWindow::RefreshSoundButton() {
  // Only the effect volume is read, though the sound button sets the music volume too; any level
  // above 0, such as 0.2, shows as on.
  if (soundSwitch) soundSwitch->SetValue(SoundPlayer::EffectSoundVolume() > 0.0f);
}

void OptionWindow::RefreshMusicButton() {
  if (musicSwitch) musicSwitch->SetValue(SoundPlayer::MusicOn());
}

void OptionWindow::RefreshMotionButton() {
  const Engine* engine = GetEngine();
  // Shows on when motion is reduced, so this switch being on means less movement, not more.
  if (motionSwitch && engine) motionSwitch->SetValue(engine->ReducedMotion());
}

void OptionWindow::RefreshHapticsButton() {
  if (hapticsSwitch) hapticsSwitch->SetValue(PlayerOptions::LoadHapticsOn());
}

void OptionWindow::RefreshAutoClickButton() {
  // Without a controller the switch keeps its last value; only the click handler treats that as an
  // error.
  if (autoClickSwitch && gameController) autoClickSwitch->SetValue(gameController->isAutoClickEnabled);
}

void OptionWindow::OnSoundButtonClick() {
  // A toggle between the two ends that remembers no level: an effect volume of 0.4 goes to 0, and
  // the next press brings it to 1, not back to 0.4. The music volume is set to the same value
  // whatever it was.
  const float volume = SoundPlayer::EffectSoundVolume() > 0.0f ? 0.0f : 1.0f;
  SoundPlayer::SetEffectSoundVolume(volume);
  SoundPlayer::SetBackgroundMusicVolume(volume);
  RefreshSoundButton();
}

void OptionWindow::OnMusicButtonClick() {
  // The new value is computed once and given to both the player and the save, so the two cannot
  // end up with different answers from this press.
  const bool on = !SoundPlayer::MusicOn();
  SoundPlayer::SetMusicOn(on);
  PlayerOptions::SaveMusicOn(on);
  RefreshMusicButton();
}

void OptionWindow::OnMotionButtonClick() {
  Engine* engine = GetEngine();
  // Without an engine nothing is flipped or saved, because the current value is kept there.
  if (!engine) return;
  engine->SetReducedMotion(!engine->ReducedMotion());
  // Saves what the engine reports after the change. From this press on the player's own choice is
  // stored, and Init no longer depends on the device's preference.
  PlayerOptions::SaveReducedMotion(engine->ReducedMotion());
  RefreshMotionButton();
}

void OptionWindow::OnHapticsButtonClick() {
  // The save itself is the current state here, with no copy in this class, so the flip reads it,
  // writes the opposite and the refresh then reads it again.
  const bool on = !PlayerOptions::LoadHapticsOn();
  PlayerOptions::SaveHapticsOn(on);
  if (on) Haptics::Buzz(GetEngine(), Haptics::kPurchaseMs);
  RefreshHapticsButton();
}

void OptionWindow::OnStatsButtonClick() {
  // All three are needed: the controller leads to both the figures and the window they appear on.
  // If one is absent the press does nothing.
  if (!gameController || !gameController->playStats || !gameController->noticeMessageWindow) return;
  MessageWindow& page = *gameController->noticeMessageWindow;
  page.SetTitle("기록");
  page.ShowMessage(gameController->playStats->PageText(), nullptr);
}

void OptionWindow::OnAutoClickButtonClick() {
  if (!gameController) throw std::runtime_error("OptionWindow: used before Init(gameController)");
  // The flag is not written here directly; the controller's setter does it, and the refresh
  // afterwards reads the controller's flag, not the requested value.
  gameController->SetAutoClickEnable(!gameController->isAutoClickEnabled);
  RefreshAutoClickButton();
}

// Only opens the question. Nothing is reset until OnRestartMsgResult receives Yes, and the popup
// needs a scene to live in, hence the exception without one.
void OptionWindow::OnRestartButtonClick() {
  Scene* scene = GetScene();
  if (!scene) throw std::runtime_error("OptionWindow: not in a scene (no popup for the restart warning)");
  // A missing controller leaves the warning text empty but still asks the question.
  const std::string text = gameController ? gameController->GetMessage("restart_warning") : std::string();
  // Titled after the button, as the title scene's question is.
  PopupWindow::Show(*scene, RESTART_POPUP, "처음부터", text,
                    [this](PopupResultType result) { OnRestartMsgResult(result); });
}

void OptionWindow::OnRestartMsgResult(PopupResultType result) {
  if (result != PopupResultType::Yes) return;
  // The reset comes before the scene load, so the title scene starts from the new playthrough and
  // not the old one.
  GameLogics::InitGameNth(1, false);
  if (Engine* engine = GetEngine()) engine->LoadScene("StartScene");
}

void OptionWindow::OnQuitButtonClick() {
  if (Engine* engine = GetEngine()) engine->GetDevice().Quit();
}

void OptionWindow::Configure(const LayoutContext& layout) {
  window = layout.OptionalNodeRef("window");
  // After this the window pointer is set in either case: with no "window" key, opening and closing
  // act on the node that owns this component.
  if (!window) window = &layout.Owner();
  soundButton = layout.OptionalComponentRef<Button>("soundButton");
  musicButton = layout.OptionalComponentRef<Button>("musicButton");
  motionButton = layout.OptionalComponentRef<Button>("motionButton");
  hapticsButton = layout.OptionalComponentRef<Button>("hapticsButton");
  statsButton = layout.OptionalComponentRef<Button>("statsButton");
  autoClickButton = layout.OptionalComponentRef<Button>("autoClickButton");
  restartButton = layout.OptionalComponentRef<Button>("restartButton");
  quitButton = layout.OptionalComponentRef<Button>("quitButton");
}

// Run it after Configure: the node entries at the end are made only for pointers already set,
// whereas the actions are registered whether or not their button exists.
void OptionWindow::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  r.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  r.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
  r.Register(prefix + "RefreshSoundButton", [this](const ActionArgs&) { RefreshSoundButton(); });
  r.Register(prefix + "RefreshMusicButton", [this](const ActionArgs&) { RefreshMusicButton(); });
  r.Register(prefix + "OnMusicButtonClick", [this](const ActionArgs&) { OnMusicButtonClick(); });
  r.Register(prefix + "RefreshMotionButton", [this](const ActionArgs&) { RefreshMotionButton(); });
  r.Register(prefix + "OnMotionButtonClick", [this](const ActionArgs&) { OnMotionButtonClick(); });
  r.Register(prefix + "RefreshHapticsButton", [this](const ActionArgs&) { RefreshHapticsButton(); });
  r.Register(prefix + "OnHapticsButtonClick", [this](const ActionArgs&) { OnHapticsButtonClick(); });
  r.Register(prefix + "OnStatsButtonClick", [this](const ActionArgs&) { OnStatsButtonClick(); });
  r.Register(prefix + "RefreshAutoClickButton", [this](const ActionArgs&) { RefreshAutoClickButton(); });
  r.Register(prefix + "OnSoundButtonClick", [this](const ActionArgs&) { OnSoundButtonClick(); });
  r.Register(prefix + "OnAutoClickButtonClick", [this](const ActionArgs&) { OnAutoClickButtonClick(); });
  r.Register(prefix + "OnRestartButtonClick", [this](const ActionArgs&) { OnRestartButtonClick(); });
  r.Register(prefix + "OnQuitButtonClick", [this](const ActionArgs&) { OnQuitButtonClick(); });
  // The full action name is copied into the lambda because Int32Arg takes it along with the
  // argument. The number is cast without a range check, which is harmless to the outcome: whatever
  // is not Yes counts as a refusal.
  const std::string result = prefix + "OnRestartMsgResult";
  r.Register(result, [this, result](const ActionArgs& a) {
    OnRestartMsgResult(static_cast<PopupResultType>(Int32Arg(a, 0, result)));
  });
  if (window) r.RegisterNode(prefix + "window", window);
  if (soundButton) r.RegisterNode(prefix + "soundButton", soundButton->GetNode());
  if (musicButton) r.RegisterNode(prefix + "musicButton", musicButton->GetNode());
  if (motionButton) r.RegisterNode(prefix + "motionButton", motionButton->GetNode());
  if (hapticsButton) r.RegisterNode(prefix + "hapticsButton", hapticsButton->GetNode());
  if (autoClickButton) r.RegisterNode(prefix + "autoClickButton", autoClickButton->GetNode());
}

}  // namespace stall

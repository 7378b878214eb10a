/*
 * Drives the option window through its buttons and checks the effect on sound volumes, the auto
 * click option, the playthrough and the application. The scene builds the buttons, their switches
 * and a popup template, and runs Init in its constructor, so tests can press at once. Sound
 * volumes live in static state shared by all scenes, while the auto click option is kept in both
 * the game and the save. Restart goes through a popup, and only the answer Yes changes the save
 * and asks for a new scene.
 */
#include "features/options/OptionWindow.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/widgets/OnOffObject.h"
#include "core/SoundPlayer.h"
#include "engine/widgets/PopupWindow.h"
#include "engine/widgets/PopupWindowButton.h"
#include "ui/UiGameFixture.h"

namespace stall::testing {
namespace {

// The window with its four buttons, the two holding a switch, and the restart popup's template.
struct OptionScene : UiGameFixture {
  OptionScene() {
    // Puts the shared volumes back to their starting state before the window is set up.
    SoundPlayer::Init();
    AddMessage(*game, "restart_warning", "처음부터 다시 시작할까요?");
    // An empty scene is enough: restart needs a registered scene of this name to switch to, and
    // the test reads only its name.
    engine.engine().RegisterScene("StartScene", [](Scene&) {});
    AddPopupTemplate();

    Node& windowNode = Child(root(), "OptionWindow");
    Node& window = Child(windowNode, "Window", false);
    for (const char* name : {"SoundButton", "AutoClickButton"}) {
      Node& button = Child(window, name);
      button.AddComponent<Button>();
      Node& onOff = Child(button, "Switch");
      Child(onOff, "On");
      Child(onOff, "Off");
      const std::string base = std::string("OptionWindow/Window/") + name + "/Switch/";
      // On and Off are separate nodes, and the switch shows its state by which of them is active.
      ConfigureFrom(*onOff.AddComponent<OnOffObject>(), root(), onOff, {{"onObj", base + "On"}, {"offObj", base + "Off"}});
    }
    ButtonAt(window, "RestartButton");
    ButtonAt(window, "QuitButton");
    options = windowNode.AddComponent<OptionWindow>();
    const std::string base = "OptionWindow/Window/";
    // Drops the trailing slash, so "OptionWindow/Window/" names the window node itself as
    // "OptionWindow/Window".
    ConfigureFrom(*options, root(), windowNode,
                  {{"window", base.substr(0, base.size() - 1)}, {"soundButton", base + "SoundButton"},
                   {"autoClickButton", base + "AutoClickButton"}, {"restartButton", base + "RestartButton"},
                   {"quitButton", base + "QuitButton"}});
    options->Init(game);
  }
  // Volumes outlive the scene, so a test that mutes the sound would otherwise pass that on to the
  // next one.
  ~OptionScene() { SoundPlayer::Init(); }

  // Builds the dialog below an inactive Prefabs node and inactive itself, so the template is not
  // on show before a restart is asked for.
  void AddPopupTemplate() {
    Child(root(), "Canvas").SetTag("Canvas");
    Node& dialog = Child(Child(Child(root(), "Prefabs", false), "PopupWindows"), "WarningDialog", false);
    dialog.AddComponent<Button>();
    LabelAt(dialog, "Title");
    LabelAt(dialog, "Message");
    ConfigureFrom(*dialog.AddComponent<PopupWindow>(), root(), dialog,
                  {{"titleLabel", "Prefabs/PopupWindows/WarningDialog/Title"},
                   {"messageLabel", "Prefabs/PopupWindows/WarningDialog/Message"}});
    for (const char* answer : {"Yes", "No"}) {
      Node& node = Child(dialog, std::string(answer) + "Button");
      node.AddComponent<Button>();
      // The answer's name serves twice: node "YesButton" carries the result "Yes".
      ConfigureFrom(*node.AddComponent<PopupWindowButton>(), root(), node, {{"resultType", answer}});
    }
  }
  // Takes the button's name below the window; the button must exist, as the lookup is not checked.
  void Press(const char* button) { root().Find(std::string("OptionWindow/Window/") + button)->GetComponent<Button>()->Press(); }
  // Reads the On half alone. Tests look at Off as well, since a switch that changed only one half
  // would show both or neither.
  bool On(const char* button) {
    return root().Find(std::string("OptionWindow/Window/") + button + "/Switch/On")->IsActiveSelf();
  }
  bool Off(const char* button) {
    return root().Find(std::string("OptionWindow/Window/") + button + "/Switch/Off")->IsActiveSelf();
  }

  OptionWindow* options = nullptr;
};

// The configuration names only the buttons, so Init has to find each switch among its button's
// children.
TEST(OptionWindowTest, InitFindsTheSwitchesInsideTheirButtons) {
  OptionScene s;
  EXPECT_EQ(s.options->soundSwitch, s.root().Find("OptionWindow/Window/SoundButton/Switch")->GetComponent<OnOffObject>());
  EXPECT_EQ(s.options->autoClickSwitch,
            s.root().Find("OptionWindow/Window/AutoClickButton/Switch")->GetComponent<OnOffObject>());
}

TEST(OptionWindowTest, TheSoundButtonTwiceTurnsBothVolumesOffAndOnAgain) {
  OptionScene s;
  s.options->OpenWindow();
  EXPECT_TRUE(s.On("SoundButton"));
  EXPECT_FALSE(s.Off("SoundButton"));

  s.Press("SoundButton");
  EXPECT_EQ(SoundPlayer::EffectSoundVolume(), 0.0f);
  EXPECT_EQ(SoundPlayer::BackgroundSoundVolume(), 0.0f);
  EXPECT_FALSE(s.On("SoundButton"));
  EXPECT_TRUE(s.Off("SoundButton"));

  s.Press("SoundButton");
  EXPECT_EQ(SoundPlayer::EffectSoundVolume(), 1.0f);
  EXPECT_EQ(SoundPlayer::BackgroundSoundVolume(), 1.0f);
  EXPECT_TRUE(s.On("SoundButton"));
  // The store is still empty after two presses, so neither the window's setup nor the sound button
  // wrote a key.
  EXPECT_TRUE(s.save.store().ListKeys()->empty()) << "the sound setting is never saved";
}

// With effects at 0 and music at 0.4 the switch shows Off, though music is still on. One press
// then sets both to 1 and does not keep the 0.4.
TEST(OptionWindowTest, TheSwitchFollowsTheEffectVolumeAloneAndOnePressSetsBoth) {
  OptionScene s;
  // Set after Init has run, so the Off below shows that opening reads the volume anew.
  SoundPlayer::SetEffectSoundVolume(0.0f);
  SoundPlayer::SetBackgroundMusicVolume(0.4f);
  s.options->OpenWindow();
  EXPECT_TRUE(s.Off("SoundButton"));
  s.Press("SoundButton");
  EXPECT_EQ(SoundPlayer::EffectSoundVolume(), 1.0f);
  EXPECT_EQ(SoundPlayer::BackgroundSoundVolume(), 1.0f);
}

// Each press is checked in the game, in the save and on the switch, because the three have to
// change together.
TEST(OptionWindowTest, TheAutoClickButtonFlipsTheSavedOption) {
  OptionScene s;
  s.game->isAutoClickEnabled = true;
  s.options->OpenWindow();
  EXPECT_TRUE(s.On("AutoClickButton"));
  s.Press("AutoClickButton");
  EXPECT_FALSE(s.game->isAutoClickEnabled);
  EXPECT_FALSE(s.save.db().LoadIsAutoClickEnabled());
  EXPECT_TRUE(s.Off("AutoClickButton"));
  s.Press("AutoClickButton");
  EXPECT_TRUE(s.game->isAutoClickEnabled);
  EXPECT_TRUE(s.save.db().LoadIsAutoClickEnabled());
  EXPECT_TRUE(s.On("AutoClickButton"));
}

// Two ways to decline: a click on the window's panel stands for None, the No button for No.
// Playthrough 3 and 777 won must survive both, with no scene switch waiting.
TEST(OptionWindowTest, RestartAnsweredWithNoneOrNoKeepsThePlaythrough) {
  for (PopupResultType answer : {PopupResultType::None, PopupResultType::No}) {
    SCOPED_TRACE(PopupResultTypeName(answer));
    OptionScene s;
    s.save.db().SaveGameNth(3);
    s.save.db().SaveMoneyCount(777);
    s.Press("RestartButton");
    const auto popups = PopupWindow::OpenPopups(s.engine.scene());
    // Stops the test when no popup opened, as the lines below use the first entry.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->Name(), "WarningDialog");
    EXPECT_EQ(popups[0]->MessageText(), "처음부터 다시 시작할까요?");
    EXPECT_EQ(popups[0]->TitleText(), "처음부터") << "the ribbon names what is asked";
    if (answer == PopupResultType::None) {
      popups[0]->OnWindowPanelClick();
    } else {
      popups[0]->OnResultButtonClick(answer);
    }
    EXPECT_EQ(s.save.db().LoadGameNth(), 3);
    EXPECT_EQ(s.save.db().LoadMoneyCount(), 777);
    EXPECT_FALSE(s.engine.engine().IsSceneSwitchPending());
  }
}

// Starts from playthrough 3, stage 5 and 777 won, so each value checked after Yes has to be
// written anew: playthrough 1, stage 1 and 10000 won.
TEST(OptionWindowTest, RestartAnsweredYesStartsPlaythroughOneAndReturnsToTheTitle) {
  OptionScene s;
  s.save.db().SaveGameNth(3);
  s.save.db().SaveMoneyCount(777);
  s.save.db().SaveCurrStageId(5);
  s.Press("RestartButton");
  // at(0) throws when no popup is open, which fails the test instead of reading past the list.
  PopupWindow::OpenPopups(s.engine.scene()).at(0)->OnResultButtonClick(PopupResultType::Yes);
  EXPECT_EQ(s.save.db().LoadGameNth(), 1);
  EXPECT_TRUE(s.save.db().LoadGameNthInitOk(1));
  EXPECT_EQ(s.save.db().LoadMoneyCount(), 10000);
  EXPECT_EQ(s.save.db().LoadCurrStageId(), 1);
  EXPECT_TRUE(s.engine.engine().IsSceneSwitchPending());
  // The switch is only pending after the answer; the next frame carries it out, so the scene's
  // name is read after it.
  s.engine.Frame();
  EXPECT_EQ(s.engine.engine().CurrentScene()->Name(), "StartScene");
}

TEST(OptionWindowTest, TheQuitButtonEndsTheApplication) {
  OptionScene s;
  // A cast to a reference throws std::bad_cast if the engine runs on another kind of device. This
  // one only notes the request, so the test can go on after it.
  auto& device = dynamic_cast<RecordingDevice&>(s.engine.engine().GetDevice());
  EXPECT_FALSE(device.quitRequested);
  s.Press("QuitButton");
  EXPECT_TRUE(device.quitRequested);
}

}  // namespace
}  // namespace stall::testing

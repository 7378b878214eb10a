/*
 * Plays scripts by id and answers them by calling the message window's button handlers directly,
 * with no pointer input or frame stepping in the tests. Each test builds its own ScriptScene, so
 * no state passes between them. The player holds the line index, while text, face and open state
 * are read from the window. The done callback is expected once the last line is answered.
 */
#include "ui/CharacterScriptPlayer.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/widgets/MessageWindow.h"
#include "ui/UiGameFixture.h"

namespace stall::testing {
namespace {

// The character window (with a face) and the player, with scripts of one and three lines.
struct ScriptScene : UiGameFixture {
  ScriptScene() {
    Node& windowNode = Child(root(), "CharWindow", false);
    LabelAt(windowNode, "Message");
    ImageAt(windowNode, "Face");
    charWindow = windowNode.AddComponent<MessageWindow>();
    // Paths start at the root rather than at the window's node, hence the repeated CharWindow.
    ConfigureFrom(*charWindow, root(), windowNode, {{"messageLabel", "CharWindow/Message"}, {"faceImage", "CharWindow/Face"}});
    player = Child(root(), "CharScriptPlayer").AddComponent<CharacterScriptPlayer>();
    ConfigureFrom(*player, root(), *player->GetNode(), {{"charMessageWindow", "CharWindow"}});
    // The scripts are inserted after Init, so Play has to find entries added to the game's table
    // later.
    player->Init(game);
    AddScript("st01_start", {{"boss", "어서 와"}, {"me", "안녕하세요"}, {"boss", "시작하자"}});
    AddScript("st01_employ_hello", {{"alba", "잘 부탁해요"}});
  }
  // Stores the whole list under one id in a single Insert; the order of the pairs is the order in
  // which the lines play.
  void AddScript(const std::string& id, const std::vector<std::pair<std::string, std::string>>& lines) {
    std::vector<CharacterScriptInfo> infos;
    for (const auto& [face, text] : lines) {
      CharacterScriptInfo info;
      info.scriptId = id;
      info.characterImage = face;
      info.message = text;
      infos.push_back(info);
    }
    game->charScriptInfos.Insert(id, infos);
  }

  MessageWindow* charWindow = nullptr;
  CharacterScriptPlayer* player = nullptr;
};

TEST(CharacterScriptPlayerTest, ThreeLinesCallDoneAfterTheThird) {
  ScriptScene s;
  int done = 0;
  s.player->Play("st01_start", [&] { ++done; });
  EXPECT_EQ(s.player->LineCount(), 3);
  EXPECT_EQ(s.player->currScriptIdx, 0);
  EXPECT_EQ(s.charWindow->MessageText(), "어서 와");
  // The script names only the face, "boss"; the folder is put in front before the window gets it.
  EXPECT_EQ(s.charWindow->faceImage->sprite, "CharacterScriptIcons/boss");

  s.charWindow->OnOkButtonClick();
  EXPECT_EQ(s.player->currScriptIdx, 1);
  EXPECT_EQ(s.charWindow->MessageText(), "안녕하세요");
  EXPECT_EQ(s.charWindow->faceImage->sprite, "CharacterScriptIcons/me");
  s.charWindow->OnCloseButtonClick();  // close advances like OK
  EXPECT_EQ(s.player->currScriptIdx, 2);
  // Index 2 is the third line, shown but not yet answered, so done must still be 0.
  EXPECT_EQ(done, 0);
  s.charWindow->OnOkButtonClick();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(s.charWindow->IsOpen());
}

TEST(CharacterScriptPlayerTest, OneLineScriptEndsOnTheFirstAnswerAndEmptyCallbackIsFine) {
  ScriptScene s;
  int done = 0;
  s.player->Play("st01_employ_hello", [&] { ++done; });
  s.charWindow->OnOkButtonClick();
  EXPECT_EQ(done, 1);

  // Calling an empty std::function throws, so the ending has to cope with having no callback.
  s.player->Play("st01_employ_hello", {});
  s.charWindow->OnOkButtonClick();
  EXPECT_FALSE(s.charWindow->IsOpen());
  EXPECT_EQ(done, 1);
}

TEST(CharacterScriptPlayerTest, UnknownScriptFailsBeforeAnythingShows) {
  ScriptScene s;
  bool called = false;
  EXPECT_THROW(s.player->Play("mission_nope", [&] { called = true; }), std::runtime_error);
  EXPECT_FALSE(s.charWindow->IsOpen());
  EXPECT_FALSE(called);
}

TEST(CharacterScriptPlayerTest, DoneCallbackMayStartTheNextScript) {
  ScriptScene s;
  std::vector<std::string> done;
  // The callback runs inside the OK click that ends the first script. Closing the window or
  // resetting the player after it would undo the script it has just started.
  s.player->Play("st01_employ_hello", [&] {
    done.push_back("hello");
    s.player->Play("st01_start", [&] { done.push_back("start"); });
  });
  s.charWindow->OnOkButtonClick();
  EXPECT_EQ(s.charWindow->MessageText(), "어서 와");
  for (int i = 0; i < 3; ++i) s.charWindow->OnOkButtonClick();
  EXPECT_EQ(done, (std::vector<std::string>{"hello", "start"}));
}

TEST(CharacterScriptPlayerTest, NewPlayTakesOverAScriptInProgress) {
  ScriptScene s;
  int firstDone = 0;
  int secondDone = 0;
  s.player->Play("st01_start", [&] { ++firstDone; });
  s.charWindow->OnOkButtonClick();
  // The first script is dropped at index 1 without its callback.
  s.player->Play("st01_employ_hello", [&] { ++secondDone; });
  EXPECT_EQ(s.player->currScriptIdx, 0);
  s.charWindow->OnOkButtonClick();
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(firstDone, 0);
  EXPECT_FALSE(s.charWindow->IsOpen());
}

TEST(CharacterScriptPlayerTest, ScriptsReachTheWindowThroughItsPrefix) {
  ScriptScene s;
  ActionRegistry registry;
  s.player->RegisterActions(registry, "charScriptPlayer.");
  registry.Invoke("charScriptPlayer.Play", {std::string("st01_start")});
  // The name joins the player's prefix, its window field and the operation.
  registry.Invoke("charScriptPlayer.charMessageWindow.OnOkButtonClick");
  EXPECT_EQ(s.player->currScriptIdx, 1);
}

}  // namespace
}  // namespace stall::testing

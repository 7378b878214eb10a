/*
 * Checks that the script controller plays the lines of a chosen group one after another in a
 * message window. The test builds the window, a placeholder replacer on its label, and two groups
 * of script nodes, then steps through by pressing OK. Groups are chosen by numbers that start at
 * 1, separately for the two kinds of script.
 */
#include "features/story/CharScriptController.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "support/TestEngine.h"
#include "features/story/CharScript.h"
#include "features/story/GameLabelReplacer.h"
#include "engine/widgets/MessageWindow.h"
#include "ui/UiTestSupport.h"

namespace stall::testing {
namespace {

TEST(CharScriptControllerTest, LayoutLinesPlayInNameOrderWithPlaceholdersFilled) {
  TempSaveFile save;
  // The saved stage decides what the placeholder becomes; for stage 2 the tests expect 김밥.
  save.db().SaveCurrStageId(2);
  TestEngine engine;
  Node& root = engine.root();
  Node& windowNode = Child(root, "CharWindow", false);
  LabelAt(windowNode, "Message");
  auto* window = windowNode.AddComponent<MessageWindow>();
  ConfigureFrom(*window, root, windowNode, {{"messageLabel", "CharWindow/Message"}});
  auto* replacer = windowNode.Find("Message")->AddComponent<GameLabelReplacer>();
  ConfigureFrom(*replacer, root, *windowNode.Find("Message"), nlohmann::json::object());

  Node& groups = Child(root, "Scripts", false);
  Node& employ = Child(groups, "Employ02");
  // Created out of order on purpose of the check: playing them as 1, 2, 3 shows that names decide,
  // not the order of the children.
  for (const char* name : {"2", "1", "3"}) {
    Node& line = Child(employ, name);
    auto* script = line.AddComponent<CharScript>();
    ConfigureFrom(*script, root, line,
                  {{"faceSprite", std::string("Faces/") + name}, {"script", std::string("#STAGE_MAIN_ITEM# ") + name}});
  }
  // Gets no lines, so it serves as the empty group. It is also listed first among the employ
  // groups, which makes Employ02 number 2.
  Node& other = Child(groups, "NonEmploy02");
  auto* controller = Child(root, "CharScriptController").AddComponent<CharScriptController>();
  ConfigureFrom(*controller, root, *controller->GetNode(),
                {{"charMessageWindow", "CharWindow"},
                 {"charMessageWindowReplacer", "CharWindow/Message"},
                 {"employScriptGroups", {"Scripts/NonEmploy02", "Scripts/Employ02"}},
                 {"nonEmployScriptGroups", {"Scripts/NonEmploy02"}}});
  (void)other;

  controller->PlayEmployScript(2);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    // The text is read before OK, because OK moves on to the next line and, after the third,
    // closes the window.
    shown.push_back(window->MessageText());
    window->OnOkButtonClick();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"김밥 1", "김밥 2", "김밥 3"}));
  EXPECT_FALSE(window->IsOpen());

  controller->PlayNonEmployScript(1);  // an empty group shows nothing
  EXPECT_FALSE(window->IsOpen());
  // This list has one group, so 2 is just past its end; 0 below is just before the first.
  EXPECT_THROW(controller->PlayNonEmployScript(2), std::out_of_range);
  EXPECT_THROW(controller->PlayEmployScript(0), std::out_of_range);
}

}  // namespace
}  // namespace stall::testing

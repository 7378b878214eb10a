/*
 * Drives a message window through its buttons and through named script actions, and checks what
 * its handler hears and what is left on screen. ShowMessage puts up a text with one handler, which
 * the next ShowMessage replaces. OK closes the window and then calls the handler with true; the
 * close button reports false. Closing empties the texts before the handler runs, so a handler may
 * open the same window again. The tests build a small node tree on a test engine and wire the
 * window by node paths, as a layout would.
 */
#include "engine/widgets/MessageWindow.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "ui/UiTestSupport.h"

namespace stall::testing {
namespace {

// A message window as the layout builds it: a hidden root with title, message and face.
struct MessageWindowScene {
  // The component sits on a node of its own, "OkMessageWindow", beside the hidden "OkWindow" that
  // it opens and closes, so hiding the window does not deactivate the component.
  explicit MessageWindowScene(bool withTitle = true, std::string assetRoot = STALL_ASSET_DIR)
      : engine([](Scene&) {}, std::move(assetRoot)) {
    Node& root = engine.root();
    Node& windowNode = Child(root, "OkWindow", false);
    LabelAt(windowNode, "Message");
    ImageAt(windowNode, "Face");
    nlohmann::json settings = {{"window", "OkWindow"}, {"messageLabel", "OkWindow/Message"}, {"faceImage", "OkWindow/Face"}};
    // Without a title neither the node nor the titleLabel setting exists, which leaves the window
    // to cope with a missing label.
    if (withTitle) {
      LabelAt(windowNode, "Title");
      settings["titleLabel"] = "OkWindow/Title";
    }
    window = root.CreateChild("OkMessageWindow")->AddComponent<MessageWindow>();
    // Runs last because the settings name nodes by path from root, and those nodes have to exist
    // by then.
    ConfigureFrom(*window, root, *window->GetNode(), settings);
  }
  TestEngine engine;
  MessageWindow* window = nullptr;
};

TEST(MessageWindowTest, SecondMessageReplacesTextAndHandler) {
  MessageWindowScene s;
  std::vector<std::string> calls;
  s.window->ShowMessage("first", [&](bool r) { calls.push_back(std::string("first:") + (r ? "ok" : "close")); });
  s.window->ShowMessage("second", [&](bool r) { calls.push_back(std::string("second:") + (r ? "ok" : "close")); });
  EXPECT_TRUE(s.window->IsOpen());
  EXPECT_EQ(s.window->MessageText(), "second");

  s.window->OnOkButtonClick();
  // The replaced handler is dropped silently: it does not even hear false.
  EXPECT_EQ(calls, (std::vector<std::string>{"second:ok"}));
  EXPECT_FALSE(s.window->IsOpen());
  EXPECT_EQ(s.window->MessageText(), "");
}

TEST(MessageWindowTest, CloseReportsFalseAndEmptyHandlerJustCloses) {
  MessageWindowScene s;
  std::vector<bool> results;
  s.window->ShowMessage("question", [&](bool r) { results.push_back(r); });
  s.window->OnCloseButtonClick();
  EXPECT_EQ(results, (std::vector<bool>{false}));

  s.window->ShowMessage("notice", {});
  s.window->OnOkButtonClick();
  EXPECT_FALSE(s.window->IsOpen());
  EXPECT_EQ(results.size(), 1u) << "an empty handler must replace the earlier one";
}

TEST(MessageWindowTest, HandlerMayChainTheNextQuestionInTheSameWindow) {
  MessageWindowScene s;
  std::vector<std::string> steps;
  s.window->ShowMessage("next_stage_dialog", [&](bool first) {
    steps.push_back(first ? "dialog:ok" : "dialog:close");
    if (!first) return;
    EXPECT_FALSE(s.window->IsOpen()) << "a handler runs after its window has closed";
    // This runs while OnOkButtonClick is still on the stack. The new text and handler must outlast
    // the rest of that call, so the window has to be closed and its old handler let go before the
    // handler is called. Here the first press gives "dialog:ok" and reopens the window, and the
    // second gives "final:ok".
    s.window->ShowMessage("next_stage_ok", [&](bool second) { steps.push_back(second ? "final:ok" : "final:close"); });
  });
  s.window->OnOkButtonClick();
  EXPECT_TRUE(s.window->IsOpen());
  EXPECT_EQ(s.window->MessageText(), "next_stage_ok");
  s.window->OnOkButtonClick();
  EXPECT_EQ(steps, (std::vector<std::string>{"dialog:ok", "final:ok"}));
  EXPECT_FALSE(s.window->IsOpen());
}

TEST(MessageWindowTest, TitleIsEmptiedOnCloseAndOptional) {
  MessageWindowScene titled;
  titled.window->SetTitle("전체 분식");
  titled.window->ShowMessage("notice", {});
  EXPECT_EQ(titled.window->TitleText(), "전체 분식");
  titled.window->OnOkButtonClick();
  EXPECT_EQ(titled.window->TitleText(), "");

  MessageWindowScene untitled(false);
  // With no title label, SetTitle does nothing and TitleText gives an empty string, so callers
  // need not ask whether a window has a title.
  untitled.window->SetTitle("ignored");
  untitled.window->ShowMessage("text", {});
  EXPECT_EQ(untitled.window->TitleText(), "");
  untitled.window->CloseWindow();
  EXPECT_FALSE(untitled.window->IsOpen());
}

TEST(MessageWindowTest, FaceTakesThePicturesOwnSize) {
  std::string pattern = (std::filesystem::temp_directory_path() / "stall-ui-XXXXXX").string();
  // mkdtemp writes the unique name over the X characters in place, so it needs a writable string;
  // the path is copied from it afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path assets = pattern;
  std::filesystem::create_directories(assets / "sprites" / "CharacterScriptIcons");
  // The unnamed stream closes at the end of this statement, so the picture is complete on disk
  // before the window reads it. One size is a bare number and the other has "px", so both
  // spellings are covered.
  std::ofstream(assets / "sprites" / "CharacterScriptIcons" / "boss.svg")
      << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"180\" height=\"240px\"></svg>";
  {
    // The inner block ends the engine before remove_all deletes the asset folder under it.
    MessageWindowScene s(true, assets.string());
    Node& face = *s.window->faceImage->GetNode();
    // A size unlike the picture's, so 180 by 240 can only come from SetFace.
    face.size = Vec2{10.0f, 10.0f};
    s.window->SetFace("CharacterScriptIcons/boss");
    EXPECT_EQ(s.window->faceImage->sprite, "CharacterScriptIcons/boss");
    EXPECT_FLOAT_EQ(face.size.x, 180.0f);
    EXPECT_FLOAT_EQ(face.size.y, 240.0f);

    s.window->SetFace("CharacterScriptIcons/missing");
    // The sprite name changes even when the picture cannot be read; just the size stays behind.
    EXPECT_EQ(s.window->faceImage->sprite, "CharacterScriptIcons/missing");
    EXPECT_FLOAT_EQ(face.size.x, 180.0f) << "a picture that cannot be read keeps the size it had";
  }
  std::filesystem::remove_all(assets);
}

TEST(MessageWindowTest, ScriptActionsDriveTheWindow) {
  MessageWindowScene s;
  ActionRegistry registry;
  // The prefix goes in front of the method and field names, so several windows can share one
  // registry under different prefixes.
  s.window->RegisterActions(registry, "okMessageWindow.");
  bool told = false;
  s.window->ShowMessage("q", [&](bool r) { told = r; });
  registry.Invoke("okMessageWindow.OnOkButtonClick");
  EXPECT_TRUE(told);
  registry.Invoke("okMessageWindow.ShowMessage", {std::string("hello")});
  EXPECT_EQ(s.window->MessageText(), "hello");
  // A label field is registered too, and its name resolves to the node that carries the label.
  EXPECT_EQ(registry.FindNode("okMessageWindow.messageLabel"), s.window->messageLabel->GetNode());
}

}  // namespace
}  // namespace stall::testing

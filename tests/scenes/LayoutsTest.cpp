// The shipped scene layouts build and start headless, and a broken layout fails with a message
// that names the layout, the node and what is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/LayoutBuilder.h"
#include "engine/Log.h"
#include "scenes/GameProgram.h"
#include "engine/widgets/PopupWindow.h"
#include "engine/widgets/PopupWindowButton.h"

namespace stall {
namespace {

// Joins the error lines into one string, so comparing it with "" prints the offending messages on
// failure. Lines of other levels are left out.
std::string ErrorLines(const LogCapture& log) {
  std::string text;
  for (const auto& line : log.Lines()) {
    if (line.level == LogLevel::Error) text += line.text + "\n";
  }
  return text;
}

TEST(LayoutsTest, ShippedScenesBuildAndStartWithoutError) {
  for (const char* name : {"StartScene", "GameScene"}) {
    SCOPED_TRACE(name);
    // Declared before the program, so it also captures what is logged while the services are built
    // and the scenes registered. Each pass gets a new program with an empty store.
    LogCapture log;
    GameProgram program;
    if (std::string(name) == "GameScene") program.Start("StartScene");  // prepares playthrough 1
    program.Start(name);
    ASSERT_NE(program.engine().CurrentScene(), nullptr);
    EXPECT_EQ(program.engine().CurrentScene()->Name(), name);
    EXPECT_EQ(ErrorLines(log), "");
    EXPECT_EQ(program.engine().LastError(), "");
    EXPECT_GT(program.engine().CurrentScene()->Root().ChildCount(), 0u);
    // Both scenes ask "WarningDialog" questions: its template must make a popup with a Yes answer.
    Scene& scene = *program.engine().CurrentScene();
    PopupResultType answer = PopupResultType::None;
    PopupWindow& popup = PopupWindow::Show(scene, "WarningDialog", "question", [&](PopupResultType r) { answer = r; });
    EXPECT_EQ(popup.MessageText(), "question");
    ASSERT_EQ(PopupWindow::OpenPopups(scene).size(), 1u);
    bool hasYes = false;
    // Looks for the Yes button in the template itself, because the call below goes straight to the
    // handler and would give an answer even if the layout had no such button.
    for (PopupWindowButton* button : popup.resultButtons) hasYes |= button->resultType == PopupResultType::Yes;
    EXPECT_TRUE(hasYes);
    popup.OnResultButtonClick(PopupResultType::Yes);
    EXPECT_EQ(answer, PopupResultType::Yes);
  }
}

// Lists made from a template line must not stack their lines on one spot.
TEST(LayoutsTest, MissionLinesStandOneBelowAnother) {
  GameProgram program;
  program.Start("StartScene");
  program.Start("GameScene");
  Node& lines = program.engine().CurrentScene()->Require("canvas/Windows/MissionWindow/Window/Box/Lines");
  std::vector<float> heights;
  for (std::size_t i = 0; i < lines.ChildCount(); ++i) {
    // Destroyed children can still be in the child list, and the position of a dead line would
    // spoil the order.
    if (!lines.Child(i)->IsDestroyed()) heights.push_back(lines.Child(i)->position.y);
  }
  // With fewer than two lines the loop below would compare nothing and pass.
  ASSERT_GE(heights.size(), 2u);
  // A line further down has a smaller y. The strict comparison also refuses equal heights, which
  // is how stacked lines would show.
  for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_LT(heights[i], heights[i - 1]) << "line " << i;
}

// Builds a small layout into a fresh scene and returns the error message (empty when it built).
std::string BuildError(const std::string& layoutText) {
  GameProgram program;
  Scene scene("Broken", &program.engine(), &program.engine().Clock());
  try {
    // Text that is not valid JSON throws here too and comes back as a message, so a caller must
    // check what the message says and not just that there is one.
    LayoutBuilder(program.registry()).Build(scene, nlohmann::json::parse(layoutText), "Broken");
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(LayoutsTest, BrokenLayoutsNameTheLayoutTheNodeAndWhatIsMissing) {
  struct Case {
    const char* what;
    const char* layout;
    // Fragments that must all occur in the message, in any order; the wording between them is
    // free.
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"a reference to a missing node",
       R"({"nodes": [{"name": "canvas", "canvas": {}, "children": [
            {"name": "Panel", "components": [{"type": "ButtonController", "button": "canvas/NoSuchButton"}]}]}]})",
       {"layout Broken", "canvas/Panel", "\"button\"", "canvas/NoSuchButton", "not found"}},
      {"a button naming a missing operation",
       R"({"nodes": [{"name": "canvas", "canvas": {}, "children": [
            {"name": "OkButton", "size": [200, 100], "button": {"onClick": "okMessageWindow.NoSuchOperation"}}]}]})",
       {"layout Broken", "canvas/OkButton", "okMessageWindow.NoSuchOperation"}},
      {"an unknown component type",
       R"({"nodes": [{"name": "Hub", "components": [{"type": "NoSuchController"}]}]})",
       {"layout Broken", "node Hub", "NoSuchController"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = BuildError(c.layout);
    // An empty message means the layout built, so there is nothing to search for fragments.
    ASSERT_FALSE(message.empty());
    for (const std::string& part : c.mentions) EXPECT_NE(message.find(part), std::string::npos) << message;
  }
}

TEST(LayoutsTest, SceneWithBrokenLayoutReportsItsFailureAtStart) {
  LogCapture log;
  GameProgram program;
  // Registering only stores the function; the builder runs and throws when Start loads the scene.
  // The lambda holds program by reference, which works because program outlives its own engine's
  // use of it.
  program.engine().RegisterScene("Broken", [&program](Scene& scene) {
    LayoutBuilder(program.registry())
        .Build(scene, nlohmann::json::parse(R"({"nodes": [{"name": "Hub", "components": [{"type": "Nope"}]}]})"),
               "Broken");
  });
  program.Start("Broken");
  // The exception does not reach the test: the engine records it in LastError, with the scene's
  // name in front and the builder's own message, including "Nope", kept.
  EXPECT_NE(program.engine().LastError().find("scene Broken failed to start"), std::string::npos);
  EXPECT_NE(program.engine().LastError().find("Nope"), std::string::npos);
  // A scene that failed to start must leave no keys in the player's save.
  EXPECT_TRUE(program.store().ListKeys()->empty());
}

}  // namespace
}  // namespace stall

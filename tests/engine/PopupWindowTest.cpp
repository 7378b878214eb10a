/*
 * Shows popups copied from an inactive template and checks that each answers once and then goes.
 * Show copies the named template under the canvas, fills in its texts and keeps the handler. A
 * result button or the panel behind the dialog ends in an answer, which takes the popup off the
 * open list at once, while its node leaves the tree with the next frame. That gap is why some
 * tests run a frame before they look at the tree, and why others can press a button again after it
 * has answered.
 */
#include "engine/widgets/PopupWindow.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "engine/widgets/PopupWindowButton.h"
#include "ui/UiTestSupport.h"

namespace stall::testing {
namespace {

// A canvas and, kept inactive, the "WarningDialog" template with a title, a message and Yes/No buttons.
struct PopupScene {
  // The template is inactive twice over, by itself and through "Prefabs", so a shown copy has to
  // be activated and placed elsewhere to be seen.
  PopupScene() {
    Node& root = engine.root();
    Child(root, "Canvas").SetTag("Canvas");
    Node& folder = Child(Child(root, "Prefabs", false), "PopupWindows");
    Node& dialog = Child(folder, "WarningDialog", false);
    // The button on the dialog's own node is its back panel, which the tests press as
    // popup.window.
    dialog.AddComponent<Button>();
    LabelAt(dialog, "Title");
    LabelAt(dialog, "Message");
    auto* popup = dialog.AddComponent<PopupWindow>();
    const std::string base = "Prefabs/PopupWindows/WarningDialog/";
    // These paths name the template's labels. A copy has to point at its own labels instead, or
    // two open popups would write over each other's text.
    ConfigureFrom(*popup, root, dialog, {{"titleLabel", base + "Title"}, {"messageLabel", base + "Message"}});
    for (const char* answer : {"Yes", "No"}) {
      Node& buttonNode = Child(dialog, std::string(answer) + "Button");
      buttonNode.AddComponent<Button>();
      auto* resultButton = buttonNode.AddComponent<PopupWindowButton>();
      // resultType is given by name, in the spelling ParsePopupResultType accepts.
      ConfigureFrom(*resultButton, root, buttonNode, {{"resultType", answer}});
    }
  }
  std::vector<PopupWindow*> Open() { return PopupWindow::OpenPopups(engine.scene()); }
  // Looks under the given popup's node, so it finds the copy's button and not the template's. The
  // child must exist, as the result is dereferenced unchecked.
  Button& ButtonOf(PopupWindow& popup, const char* child) {
    return *popup.GetNode()->Find(child)->GetComponent<Button>();
  }

  TestEngine engine;
};

TEST(PopupWindowTest, BackPanelAnswersNoneAndDestroysThePopup) {
  PopupScene s;
  std::vector<PopupWindow::ResultType> answers;
  PopupWindow& popup = PopupWindow::Show(s.engine.scene(), "WarningDialog", "경고", "다시 시작할까요?",
                                         [&](PopupWindow::ResultType r) { answers.push_back(r); });
  ASSERT_EQ(s.Open().size(), 1u);
  EXPECT_EQ(popup.Name(), "WarningDialog");
  EXPECT_EQ(popup.TitleText(), "경고");
  EXPECT_EQ(popup.MessageText(), "다시 시작할까요?");
  EXPECT_EQ(popup.GetNode()->Parent()->Name(), "Canvas");
  EXPECT_TRUE(popup.GetNode()->IsActiveInHierarchy());

  popup.window->Press();
  EXPECT_EQ(answers, (std::vector<PopupWindow::ResultType>{PopupWindow::ResultType::None}));
  // The popup is off the list before any frame has run; the canvas child is counted after the
  // frame that removes it.
  EXPECT_TRUE(s.Open().empty());
  s.engine.Frame();
  EXPECT_EQ(s.engine.root().Find("Canvas")->ChildCount(), 0u);
  EXPECT_NE(s.engine.root().Find("Prefabs/PopupWindows/WarningDialog"), nullptr) << "the template stays";
}

TEST(PopupWindowTest, ResultButtonsAnswerTheirOwnTypeOnce) {
  struct Case {
    const char* button;
    PopupWindow::ResultType expected;
  };
  for (const Case& c : {Case{"YesButton", PopupWindow::ResultType::Yes}, Case{"NoButton", PopupWindow::ResultType::No}}) {
    // A new scene for each button, so the second case starts with no popup left from the first.
    PopupScene s;
    std::vector<PopupWindow::ResultType> answers;
    PopupWindow& popup =
        PopupWindow::Show(s.engine.scene(), "WarningDialog", "msg", [&](PopupWindow::ResultType r) { answers.push_back(r); });
    ASSERT_EQ(popup.resultButtons.size(), 2u);
    s.ButtonOf(popup, c.button).Press();
    // No frame runs between these presses, so the nodes are still there to be pressed. The second
    // press and the one on the back panel must add no answer.
    s.ButtonOf(popup, c.button).Press();
    popup.window->Press();
    EXPECT_EQ(answers, (std::vector<PopupWindow::ResultType>{c.expected})) << c.button;
  }
}

TEST(PopupWindowTest, TwoPopupsLiveApartAndAnsweringOneLeavesTheOther) {
  PopupScene s;
  int firstCalls = 0;
  int secondCalls = 0;
  PopupWindow& first = PopupWindow::Show(s.engine.scene(), "WarningDialog", "one", [&](auto) { ++firstCalls; });
  PopupWindow& second = PopupWindow::Show(s.engine.scene(), "WarningDialog", "two", [&](auto) { ++secondCalls; });
  ASSERT_EQ(s.Open(), (std::vector<PopupWindow*>{&first, &second})) << "oldest first";

  // Answered directly with a type that neither button carries: Answer passes on the type it is
  // given.
  second.Answer(PopupWindow::ResultType::Option03);
  s.engine.Frame();
  // Compares addresses: the first popup must be the same object as before, not one rebuilt when
  // the other left.
  ASSERT_EQ(s.Open(), (std::vector<PopupWindow*>{&first}));
  EXPECT_EQ(first.MessageText(), "one");
  EXPECT_EQ(secondCalls, 1);
  EXPECT_EQ(firstCalls, 0);
}

TEST(PopupWindowTest, ShowWithoutTitleOrHandlerLeavesTheTemplateTitle) {
  PopupScene s;
  // Changes the template before Show, so finding this title on the popup proves it was copied from
  // there and that the overload without a title leaves it alone.
  s.engine.root().Find("Prefabs/PopupWindows/WarningDialog/Title")->GetComponent<Label>()->SetText("알림");
  PopupWindow& popup = PopupWindow::Show(s.engine.scene(), "WarningDialog", "plain");
  EXPECT_EQ(popup.TitleText(), "알림");
  EXPECT_EQ(popup.MessageText(), "plain");
  popup.OnWindowPanelClick();  // no handler: just goes
  EXPECT_TRUE(s.Open().empty());
}

TEST(PopupWindowTest, MissingTemplateFailsBeforeAnythingShows) {
  PopupScene s;
  bool called = false;
  EXPECT_THROW(PopupWindow::Show(s.engine.scene(), "NoSuchDialog", "x", [&](auto) { called = true; }), std::runtime_error);
  EXPECT_TRUE(s.Open().empty());
  // The failure must come before a copy is placed, so neither an empty popup nor a child of the
  // canvas is left behind.
  EXPECT_EQ(s.engine.root().Find("Canvas")->ChildCount(), 0u);
  EXPECT_FALSE(called);
}

TEST(PopupWindowTest, ResultTypeNamesRoundTrip) {
  // 0 to 12 runs up to Option10, whose value is checked below. A type added after it needs a
  // higher limit here, or its name goes untested.
  for (int i = 0; i <= 12; ++i) {
    const auto type = static_cast<PopupResultType>(i);
    EXPECT_EQ(ParsePopupResultType(PopupResultTypeName(type)), type);
  }
  EXPECT_EQ(ParsePopupResultType("Option10"), PopupResultType::Option10);
  EXPECT_EQ(static_cast<int>(PopupResultType::Option10), 12);
  // Names match by exact case, and an unknown name gives an empty optional instead of falling back
  // to None.
  EXPECT_FALSE(ParsePopupResultType("yes").has_value());
  EXPECT_FALSE(ParsePopupResultType("Option11").has_value());
}

}  // namespace
}  // namespace stall::testing

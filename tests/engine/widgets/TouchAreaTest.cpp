// Where touches land: a button's hit padding, neighbours whose padded areas overlap, panels and
// backdrops in between, and a canvas kept inside the screen's safe area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/Image.h"
#include "support/TestEngine.h"

namespace stall {
namespace {

// A 1920x1080 screen and canvas (1 screen pixel = 1 reference pixel), y up from the centre in the
// layout, y down from the top on the screen.
class TouchAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = t.root().CreateChild("Canvas");
    canvas->SetUI(true);
    canvas->AddComponent<CanvasScaler>();
  }

  Node* AddButton(Node* parent, const std::string& name, Vec2 position, Vec2 size, Vec2 padding) {
    Node* node = parent->CreateChild(name);
    node->SetUI(true);
    node->position = {position.x, position.y, 0.0f};
    node->size = size;
    node->AddComponent<Image>();
    node->AddComponent<Button>()->hitPadding = padding;
    return node;
  }

  Node* AddPanel(Node* parent, const std::string& name, Vec2 size) {
    Node* node = parent->CreateChild(name);
    node->SetUI(true);
    node->size = size;
    node->AddComponent<Image>();
    return node;
  }

  // The name of the node a touch at a layout point (x right, y up from the centre) goes to.
  std::string HitAt(float x, float y) {
    t.Frame();
    Node* hit = t.scene().HitTestUI({960.0f + x, 540.0f - y});
    return hit ? hit->Name() : "nothing";
  }

  testing::TestEngine t;
  Node* canvas = nullptr;
};

TEST_F(TouchAreaTest, PaddingReachesPastThePictureOverTheFieldAndOverAPanelBeneath) {
  Node* panel = AddPanel(canvas, "Panel", {800.0f, 600.0f});
  AddButton(panel, "Close", {0.0f, 0.0f}, {80.0f, 80.0f}, {30.0f, 20.0f});
  struct Case {
    float x, y;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {0.0f, 0.0f, "Close"},    {69.0f, 0.0f, "Close"},  // 40 + 30 across
      {71.0f, 0.0f, "Panel"},   {0.0f, 59.0f, "Close"},  // 40 + 20 up
      {0.0f, 61.0f, "Panel"},   {500.0f, 0.0f, "nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(HitAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
  EXPECT_FLOAT_EQ(t.scene().TouchRectOf(*panel->Child(0)).w, 140.0f);
  EXPECT_FLOAT_EQ(t.scene().TouchRectOf(*panel->Child(0)).h, 120.0f);
}

TEST_F(TouchAreaTest, OverlappingPaddedAreasGoToTheNearestPictureAndAPictureBeatsPadding) {
  // Two 60-wide buttons 100 apart (edges at -20 and 20), each padded 40: the paddings overlap
  // between them; the upper one also pads over the lower one's picture.
  AddButton(canvas, "Left", {-50.0f, 0.0f}, {60.0f, 60.0f}, {40.0f, 40.0f});
  AddButton(canvas, "Right", {50.0f, 0.0f}, {60.0f, 60.0f}, {40.0f, 40.0f});
  struct Case {
    float x;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {-10.0f, "Left"},  // 10 from Left's edge, 30 from Right's: Right is on top but Left is nearer
      {10.0f, "Right"},
      {-25.0f, "Left"},  // on Left's own picture, inside Right's padding
      {25.0f, "Right"},
      {-115.0f, "Left"},
      {-125.0f, "nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(HitAt(c.x, 0.0f), c.expected) << c.x;
}

TEST_F(TouchAreaTest, ABackdropAboveKeepsPaddedButtonsBeneathFromTheTouch) {
  AddButton(canvas, "Beneath", {0.0f, 0.0f}, {60.0f, 60.0f}, {60.0f, 60.0f});
  Node* backdrop = AddPanel(canvas, "Backdrop", {1920.0f, 1080.0f});
  EXPECT_EQ(HitAt(50.0f, 0.0f), "Backdrop");
  EXPECT_EQ(HitAt(0.0f, 0.0f), "Backdrop");
  backdrop->Hide();
  EXPECT_EQ(HitAt(50.0f, 0.0f), "Beneath");
}

TEST_F(TouchAreaTest, AButtonPressesThroughItsPadding) {
  Node* node = AddButton(canvas, "Small", {0.0f, 0.0f}, {40.0f, 40.0f}, {50.0f, 50.0f});
  int clicks = 0;
  node->GetComponent<Button>()->clickAction = "test.Click";
  t.scene().Actions().Register("test.Click", [&clicks](const ActionArgs&) { ++clicks; });
  t.Frame();
  t.driver().Tap({960.0f + 60.0f, 540.0f - 60.0f});
  t.driver().Tap({960.0f + 80.0f, 540.0f});
  EXPECT_EQ(clicks, 1);
}

TEST(CanvasSafeArea, TheCanvasRectangleKeepsInsideTheInsetsOnlyWhenAsked) {
  struct Case {
    Vec2 screen;
    float match;
    Insets insets;
    bool fit;
    Rect expected;  // reference pixels, y up from the screen's centre
  };
  const std::vector<Case> cases = {
      {{1920.0f, 1080.0f}, 0.0f, {100.0f, 0.0f, 50.0f, 20.0f}, false, {-960.0f, -540.0f, 1920.0f, 1080.0f}},
      {{1920.0f, 1080.0f}, 0.0f, {100.0f, 0.0f, 50.0f, 20.0f}, true, {-860.0f, -520.0f, 1770.0f, 1060.0f}},
      // A phone at 2532x1170 matching the height: 1.0833 screen pixels per reference pixel.
      {{2532.0f, 1170.0f}, 1.0f, {132.0f, 0.0f, 132.0f, 63.0f}, true,
       {-1168.615f + 121.846f, -540.0f + 58.154f, 2337.231f - 243.692f, 1080.0f - 58.154f}},
      {{100.0f, 100.0f}, 0.0f, {80.0f, 80.0f, 80.0f, 80.0f}, true, {0.0f, 0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " fit " << c.fit);
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = c.match;
    scaler.fitSafeArea = c.fit;
    const Rect r = scaler.CanvasRect(c.screen, c.insets);
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.w, c.expected.w, 0.01f);
    EXPECT_NEAR(r.h, c.expected.h, 0.01f);
  }
}

}  // namespace
}  // namespace stall

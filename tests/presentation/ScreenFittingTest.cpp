/*
 * Checks how the camera, canvas, pictures and off-screen objects adapt to the screen's shape, with
 * expected values worked out by hand in world units. Most tests build a fresh TestEngine per case,
 * set the screen size, attach the component under test to a node and read back what it wrote to
 * the camera, to a sibling component or to its own node. Where a component acts on activation, the
 * node is switched off while it is set up and then switched on. The tests that call FixRatio
 * directly need no engine at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/widgets/AspectFitter.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/Sprite.h"
#include "presentation/CameraRatioFixer.h"
#include "presentation/CanvasRatioEditor.h"
#include "presentation/FullScreenImage.h"
#include "presentation/FullscreenPanel.h"
#include "presentation/ImageStretch.h"
#include "presentation/OutsideCameraObject.h"
#include "support/TestEngine.h"

namespace stall {
namespace {

TEST(CameraRatioFixer, WiderScreensSeeMoreAtTheSidesNarrowerOnesMoreAboveAndBelow) {
  struct Case {
    Vec2 screen;
    Rect viewport;
    Vec2 view;
  };
  const std::vector<Case> cases = {
      {{1920.0f, 1080.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {19.2f, 10.8f}},
      {{2400.0f, 1080.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {24.0f, 10.8f}},             // 20:9
      {{2532.0f, 1170.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {10.8f * 2532.0f / 1170.0f, 10.8f}},  // 19.5:9
      {{2520.0f, 1080.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {25.2f, 10.8f}},             // 21:9
      {{3200.0f, 1080.0f}, {0.1f, 0.0f, 0.8f, 1.0f}, {25.6f, 10.8f}},             // past the art: bars at the sides
      {{1620.0f, 1080.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {19.2f, 12.8f}},             // 3:2
      {{1180.0f, 820.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {19.2f, 19.2f * 820.0f / 1180.0f}},  // a tablet's CSS size
      {{1440.0f, 1080.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {19.2f, 14.4f}},             // 4:3: the art's full height
      {{1080.0f, 1080.0f}, {0.0f, 0.125f, 1.0f, 0.75f}, {19.2f, 14.4f}},          // past the art: bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
    testing::TestEngine t;
    t.engine().SetScreenSize(c.screen);
    // No frame runs before the camera is read, so the fit must be done by the time AddComponent
    // returns, and the screen size has to be set first.
    t.root().CreateChild("camera")->AddComponent<CameraRatioFixer>();
    const Camera& camera = t.scene().MainCamera();
    EXPECT_FLOAT_EQ(camera.viewport.x, c.viewport.x);
    EXPECT_FLOAT_EQ(camera.viewport.y, c.viewport.y);
    EXPECT_FLOAT_EQ(camera.viewport.w, c.viewport.w);
    EXPECT_FLOAT_EQ(camera.viewport.h, c.viewport.h);
    EXPECT_NEAR(camera.ViewSize().x, c.view.x, 1e-4f);
    EXPECT_NEAR(camera.ViewSize().y, c.view.y, 1e-4f);
  }
}

// Exact comparison is intended: a viewport only slightly narrower than 1 would already show as a
// thin bar.
TEST(CameraRatioFixer, ExactSixteenByNineLeavesNoBarAtAll) {
  Camera camera;
  CameraRatioFixer::FixRatio(camera, {1920.0f, 1080.0f});
  EXPECT_EQ(camera.viewport.x, 0.0f);
  EXPECT_EQ(camera.viewport.w, 1.0f);
  // A zero size has no aspect ratio; 0 / 0 would give NaN, which fails the equality below.
  CameraRatioFixer::FixRatio(camera, {0.0f, 0.0f});
  EXPECT_EQ(camera.viewport.w, 1.0f) << "a screen without size keeps the whole viewport";
}

// Both calls share one camera, so the second must write the half-height again even though a wide
// screen needs no extra height. At 4:3 the view is 19.2 / (4 / 3) = 14.4 high, hence 7.2; without
// the reset the phone would keep that value.
TEST(CameraRatioFixer, ATabletTurnedBackToAPhoneGetsThe16By9HeightBack) {
  Camera camera;
  CameraRatioFixer::FixRatio(camera, {1440.0f, 1080.0f});
  EXPECT_FLOAT_EQ(camera.orthographicSize, 7.2f);
  CameraRatioFixer::FixRatio(camera, {2400.0f, 1080.0f});
  EXPECT_FLOAT_EQ(camera.orthographicSize, CameraRatioFixer::TARGET_HALF_HEIGHT);
}

// The switch is a step, not a blend: 1944 / 1080 is exactly 1.8 and already gives 1, while 1933 /
// 1080 is about 1.7898 and gives 0.
TEST(CanvasRatioEditor, MatchesTheHeightFromRatio1Point8) {
  struct Case {
    Vec2 screen;
    float match;
  };
  const std::vector<Case> cases = {
      {{1944.0f, 1080.0f}, 1.0f},  // exactly 1.8
      {{1933.0f, 1080.0f}, 0.0f},  // 1.79
      {{1920.0f, 1080.0f}, 0.0f},
      {{2400.0f, 1080.0f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x);
    testing::TestEngine t;
    t.engine().SetScreenSize(c.screen);
    Node* canvas = t.root().CreateChild("canvas");
    canvas->SetActive(false);
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // Neither expected result is 0.5, so a component that left the scaler alone would fail in
    // every case.
    scaler->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<CanvasRatioEditor>();
    canvas->SetActive(true);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
  }
}

// The factor multiplies the scale the node already has: 24 / 19.2 = 1.25 turns 2 into 2.5, and y
// stays at 3.
TEST(ImageStretch, WidensByViewWidthOverDrawnWidthOnly) {
  testing::TestEngine t;
  t.engine().SetScreenSize({2400.0f, 1080.0f});  // no camera fit: the view is 24 x 10.8
  t.Frame();
  Node* picture = t.root().CreateChild("picture");
  // Kept inactive so that the scale and stdWidth are in place before the stretch runs on
  // activation.
  picture->SetActive(false);
  picture->scale = {2.0f, 3.0f, 1.0f};
  picture->AddComponent<ImageStretch>()->stdWidth = 19.2f;
  picture->SetActive(true);
  EXPECT_FLOAT_EQ(picture->scale.x, 2.0f * 24.0f / 19.2f);
  EXPECT_FLOAT_EQ(picture->scale.y, 3.0f);
}

// With sameRatio one factor serves both axes, and it is neither simply the larger nor the smaller
// ratio. The landscape case takes the width's 19.2 / 8 = 2.4 although the height's is 2.7; the
// portrait case takes the height's 2.7 over 6.075 / 8, about 0.76.
TEST(FullScreenImage, ScalesBySameOrSeparateRatios) {
  struct Case {
    Vec2 screen;
    bool sameRatio;
    float scaleX, scaleY;
  };
  // A picture of 8 x 4 world units; a 1920 x 1080 view is 19.2 x 10.8, a 1080 x 1920 one 6.075 x 10.8.
  const std::vector<Case> cases = {
      {{1920.0f, 1080.0f}, true, 19.2f / 8.0f, 19.2f / 8.0f},
      {{1920.0f, 1080.0f}, false, 19.2f / 8.0f, 10.8f / 4.0f},
      {{1080.0f, 1920.0f}, true, 10.8f / 4.0f, 10.8f / 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << " same " << c.sameRatio);
    testing::TestEngine t;
    t.engine().SetScreenSize(c.screen);
    t.Frame();
    Node* picture = t.root().CreateChild("picture");
    picture->SetActive(false);
    picture->size = {8.0f, 4.0f};
    picture->AddComponent<Sprite>();
    picture->AddComponent<FullScreenImage>()->sameRatio = c.sameRatio;
    picture->SetActive(true);
    EXPECT_FLOAT_EQ(picture->scale.x, c.scaleX);
    EXPECT_FLOAT_EQ(picture->scale.y, c.scaleY);
  }
}

// The node is never switched off and on between the two sizes, so a ratio read only once would
// still be 2.22 at the second check instead of 1.33.
TEST(FullscreenPanel, FitterFollowsTheScreenShapeEveryFrame) {
  testing::TestEngine t;
  Node* panel = t.root().CreateChild("panel");
  panel->SetUI(true);
  auto* fitter = panel->AddComponent<AspectFitter>();
  panel->AddComponent<FullscreenPanel>();
  t.engine().SetScreenSize({2400.0f, 1080.0f});
  t.Frame();
  EXPECT_FLOAT_EQ(fitter->aspectRatio, 2400.0f / 1080.0f);
  t.engine().SetScreenSize({1440.0f, 1080.0f});
  t.Frame();
  EXPECT_FLOAT_EQ(fitter->aspectRatio, 1440.0f / 1080.0f);
}

// The expected x is half the view (9.6), plus half the rendered sprite (3 / 2 = 1.5), plus
// outsideX (1.5), which makes 12.6; the sprite's left side then stands 1.5 beyond the edge. Zero
// and negative values leave the node at -4.
TEST(OutsideCameraObject, GoesJustPastTheRightEdgeOnlyWithAPositiveOutsideX) {
  struct Case {
    float outsideX;
    float expectedX;
  };
  // View 19.2 wide; a sprite 2 wide at scale 1.5 renders 3 wide.
  const std::vector<Case> cases = {{0.0f, -4.0f}, {-1.0f, -4.0f}, {1.5f, 9.6f + 1.5f + 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outsideX);
    testing::TestEngine t;
    Node* walker = t.root().CreateChild("walker");
    walker->position = {-4.0f, 2.0f, 0.5f};
    walker->size = {2.0f, 1.0f};
    walker->scale = {1.5f, 1.5f, 1.0f};
    walker->AddComponent<Sprite>();
    auto* outside = walker->AddComponent<OutsideCameraObject>();
    // Set after the component is already on an active node, so the move must wait for the frame to
    // see this value.
    outside->outsideX = c.outsideX;
    outside->outsideY = 7.0f;
    t.Frame();
    EXPECT_FLOAT_EQ(walker->position.x, c.expectedX);
    EXPECT_FLOAT_EQ(walker->position.y, 2.0f) << "outsideY has no effect";
    EXPECT_FLOAT_EQ(walker->position.z, 0.5f);
  }
}

}  // namespace
}  // namespace stall

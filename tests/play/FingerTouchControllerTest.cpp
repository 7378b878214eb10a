// The touch layer on the engine's input: which collider a finger hits, the screen-wide events
// for empty space, and touches over the user interface.
#include <gtest/gtest.h>

#include <vector>

#include "engine/widgets/Button.h"
#include "play/FingerTouchCollider.h"
#include "play/FingerTouchController.h"
#include "support/TestEngine.h"

namespace stall::testing {
namespace {

// Records every event it hears, screen-wide and per collider, and unsubscribes when done.
struct Recorder {
  std::vector<std::string> lines;

  Recorder() {
    FingerTouchController::OnScreenTouchDown.Add(Event<Vec3>::Listener::Bind<&Recorder::ScreenDown>(this));
    FingerTouchController::OnScreenTouchUp.Add(Event<Vec3>::Listener::Bind<&Recorder::ScreenUp>(this));
    FingerTouchController::OnScreenTap.Add(Event<Vec3>::Listener::Bind<&Recorder::ScreenTap>(this));
  }
  ~Recorder() {
    FingerTouchController::OnScreenTouchDown.Remove(Event<Vec3>::Listener::Bind<&Recorder::ScreenDown>(this));
    FingerTouchController::OnScreenTouchUp.Remove(Event<Vec3>::Listener::Bind<&Recorder::ScreenUp>(this));
    FingerTouchController::OnScreenTap.Remove(Event<Vec3>::Listener::Bind<&Recorder::ScreenTap>(this));
  }
  void Listen(FingerTouchCollider* collider) {
    collider->OnTouchDown.Add(Event<Node*, Vec3>::Listener::Bind<&Recorder::ColliderDown>(this));
    collider->OnTouchUp.Add(Event<Node*, Vec3>::Listener::Bind<&Recorder::ColliderUp>(this));
    collider->OnTap.Add(Event<Node*, Vec3>::Listener::Bind<&Recorder::ColliderTap>(this));
  }
  void ScreenDown(Vec3) { lines.push_back("screen down"); }
  void ScreenUp(Vec3) { lines.push_back("screen up"); }
  void ScreenTap(Vec3) { lines.push_back("screen tap"); }
  void ColliderDown(Node* n, Vec3) { lines.push_back(n->Name() + " down"); }
  void ColliderUp(Node* n, Vec3) { lines.push_back(n->Name() + " up"); }
  void ColliderTap(Node* n, Vec3) { lines.push_back(n->Name() + " tap"); }
};

// A 2 x 2 world box centred at (x, y) with depth z.
FingerTouchCollider* AddBox(Node& root, const std::string& name, float x, float y, float z) {
  Node* node = root.CreateChild(name);
  node->position = {x, y, z};
  node->size = {2.0f, 2.0f};
  return node->AddComponent<FingerTouchCollider>();
}

// World (x, y) to screen pixels: 100 pixels a unit, the origin at the screen's centre.
Vec2 Screen(float x, float y) { return {960.0f + x * 100.0f, 540.0f - y * 100.0f}; }

class FingerTouchControllerTest : public ::testing::Test {
 protected:
  FingerTouchControllerTest()
      : t([this](Scene& scene) {
          touch = scene.Root().CreateChild("Touch")->AddComponent<FingerTouchController>();
          back = AddBox(scene.Root(), "Back", 0.0f, 0.0f, 1.0f);
          front = AddBox(scene.Root(), "Front", 1.0f, 0.0f, -1.0f);
          twin = AddBox(scene.Root(), "Twin", 0.0f, 0.0f, 1.0f);
          Node* ui = scene.Root().CreateChild("Panel");
          ui->SetUI(true);
          ui->position = {-700.0f, 400.0f, 0.0f};
          ui->size = {200.0f, 100.0f};
          ui->AddComponent<Button>();
        }) {
    rec.Listen(back);
    rec.Listen(front);
    rec.Listen(twin);
  }

  Recorder rec;
  FingerTouchController* touch = nullptr;
  FingerTouchCollider* back = nullptr;
  FingerTouchCollider* front = nullptr;
  FingerTouchCollider* twin = nullptr;
  TestEngine t;
};

TEST_F(FingerTouchControllerTest, FrontMostColliderWinsAndTheEarlierOneOnATie) {
  struct Case {
    Vec2 screen;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Back (z 1) spans x -1..1, Front (z -1) spans 0..2: the overlap goes to Front.
      {Screen(0.5f, 0.0f), {"Front down", "Front up", "Front tap"}},
      // Back and Twin overlap exactly at equal z: Back was registered first.
      {Screen(-0.5f, 0.5f), {"Back down", "Back up", "Back tap"}},
      // On Front's right edge (x = 2) is outside it, and outside every box: screen-wide.
      {Screen(2.0f, 0.0f), {"screen down", "screen up", "screen tap"}},
      // Far away from every box.
      {Screen(5.0f, 3.0f), {"screen down", "screen up", "screen tap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.screen.x << ", " << c.screen.y);
    rec.lines.clear();
    t.driver().Tap(c.screen);
    EXPECT_EQ(rec.lines, c.lines);
  }
}

TEST_F(FingerTouchControllerTest, ADisabledColliderCannotBeHitAndReturnsAtTheEndOfTheRegistry) {
  back->GetNode()->Hide();
  rec.lines.clear();
  t.driver().Tap(Screen(-0.5f, 0.5f));
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"Twin down", "Twin up", "Twin tap"}));

  // Back comes back after Twin, so Twin now keeps the tie.
  back->GetNode()->Show();
  rec.lines.clear();
  t.driver().Tap(Screen(-0.5f, 0.5f));
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"Twin down", "Twin up", "Twin tap"}));
  EXPECT_EQ(FingerTouchController::fingerTouchColliders.back(), back);
}

TEST_F(FingerTouchControllerTest, ColliderIsLookedUpAgainWhenTheFingerLifts) {
  rec.lines.clear();
  t.driver().Down(Screen(-0.5f, 0.5f));
  t.driver().Up(Screen(5.0f, 3.0f));
  // Moved far: an up, and no tap.
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"Back down", "screen up"}));
}

TEST_F(FingerTouchControllerTest, TouchesThatBeginOverTheInterfaceAreDropped) {
  const Vec2 panel{260.0f, 140.0f};
  rec.lines.clear();
  t.driver().Tap(panel);
  EXPECT_TRUE(rec.lines.empty());
  EXPECT_TRUE(touch->isOverGui);

  // A finger that went down on the playfield and is lifted over the panel still counts:
  // the flag comes from the touch-down.
  t.driver().Down(Screen(5.0f, 3.0f));
  t.driver().Up(panel);
  EXPECT_FALSE(touch->isOverGui);
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"screen down", "screen up"}));
}

TEST_F(FingerTouchControllerTest, TwoTapsBetweenTwoFramesAreTwoTaps) {
  rec.lines.clear();
  Input& input = t.engine().GetInput();
  for (int i = 0; i < 2; ++i) {
    input.Push({0, PointerPhase::Down, Screen(5.0f, 3.0f)});
    input.Push({0, PointerPhase::Up, Screen(5.0f, 3.0f)});
  }
  t.Frame();
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"screen down", "screen up", "screen tap", "screen down",
                                                 "screen up", "screen tap"}));
}

TEST(FingerTouchRegistryTest, CollidersLeaveTheRegistryWithTheirScene) {
  {
    TestEngine t([](Scene& scene) { AddBox(scene.Root(), "Box", 0.0f, 0.0f, 0.0f); });
    EXPECT_EQ(FingerTouchController::fingerTouchColliders.size(), 1u);
    t.root().Find("Box")->Destroy();
    t.Frame();
    EXPECT_TRUE(FingerTouchController::fingerTouchColliders.empty());
    AddBox(t.root(), "Again", 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(FingerTouchController::fingerTouchColliders.size(), 1u);
  }
  EXPECT_TRUE(FingerTouchController::fingerTouchColliders.empty());
}

}  // namespace
}  // namespace stall::testing

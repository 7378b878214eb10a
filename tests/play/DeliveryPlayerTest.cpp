// The delivery walker: in from just past the left edge, a 2-second stop past x = -6.51, out past
// the right edge, back a minute later; with speed 0 it never leaves its start.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/widgets/Sprite.h"
#include "play/DeliveryPlayer.h"
#include "support/TestEngine.h"

namespace stall::testing {
namespace {

struct Walker {
  explicit Walker(float speed)
      : t([this, speed](Scene& scene) {
          node = scene.Root().CreateChild("Delivery");
          node->position = {0.0f, -3.3f, -30.0f};
          node->size = {3.6f, 3.7f};
          node->AddComponent<Sprite>();
          player = node->AddComponent<DeliveryPlayer>();
          player->speed = speed;
        }) {
    t.Frame();  // Start runs with the first update
  }
  float X() const { return node->position.x; }
  void Seconds(float s) {
    for (float passed = 0.0f; passed < s - 1e-4f; passed += 0.01f) t.Frame(0.01f);
  }
  // Before t: the scene's builder sets them while t is being made.
  Node* node = nullptr;
  DeliveryPlayer* player = nullptr;
  TestEngine t;
};

TEST(DeliveryPlayerTest, WalksInStopsOnceWalksOutAndComesBackAMinuteLater) {
  Walker w(0.3f);
  // The view is 19.2 wide and the walker 3.6: it starts and ends 1.8 beyond the edges.
  EXPECT_FLOAT_EQ(w.player->startPos.x, -11.4f);
  EXPECT_FLOAT_EQ(w.player->endPos.x, 11.4f);
  EXPECT_FLOAT_EQ(w.X(), -11.4f);
  EXPECT_FLOAT_EQ(w.node->position.y, -3.3f);
  w.Seconds(0.9f);
  EXPECT_FLOAT_EQ(w.X(), -11.4f) << "it waits a second first";
  // It walks until it passes waitX, then stands for 2 s.
  for (int i = 0; i < 2000 && w.X() <= w.player->waitX; ++i) w.t.Frame(0.01f);
  const float stopX = w.X();
  w.Seconds(0.05f);  // the step already under way
  const float heldX = w.X();
  w.Seconds(1.9f);
  EXPECT_FLOAT_EQ(w.X(), heldX) << "standing after passing " << stopX;
  EXPECT_TRUE(w.player->waitDone || w.X() == heldX);
  w.Seconds(0.3f);
  EXPECT_GT(w.X(), heldX);
  // Out past the right edge, then back at the start for a minute.
  for (int i = 0; i < 20000 && w.X() > -11.0f; ++i) w.t.Frame(0.01f);
  EXPECT_FLOAT_EQ(w.X(), -11.4f);
  EXPECT_FALSE(w.player->waitDone);
  w.Seconds(59.0f);
  EXPECT_FLOAT_EQ(w.X(), -11.4f);
  w.Seconds(2.0f);
  EXPECT_GT(w.X(), -11.4f) << "walking again";
}

TEST(DeliveryPlayerTest, WithSpeedZeroItNeverLeavesItsStart) {
  Walker w(0.0f);
  w.Seconds(30.0f);
  EXPECT_FLOAT_EQ(w.X(), -11.4f);
}

}  // namespace
}  // namespace stall::testing

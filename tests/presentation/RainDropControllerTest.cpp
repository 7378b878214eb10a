// Rain splashes: each drop appears opaque at size 1, grows to about twice its size while it fades
// out, and the drops keep their own rhythms.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/widgets/Sprite.h"
#include "presentation/RainDropController.h"
#include "support/TestEngine.h"

namespace stall::testing {
namespace {

// Runs three rain drops for 500 frames of 0.01 s, five seconds in all, and samples their size and
// opacity after each frame. The loop keeps each drop's largest size with the alpha it had then,
// and counts the frames in which the first two drops differ. The checks after the loop judge those
// records.
TEST(RainDropControllerTest, DropsGrowWhileTheyFadeAndFlickerOutOfStep) {
  Node* drops[3] = {};
  TestEngine t([&](Scene& scene) {
    Node* rain = scene.Root().CreateChild("Rain");
    auto* controller = rain->AddComponent<RainDropController>();
    for (int i = 0; i < 3; ++i) {
      drops[i] = rain->CreateChild("Drop" + std::to_string(i));
      drops[i]->AddComponent<Sprite>();
      controller->drops.push_back(drops[i]);
    }
  });
  float maxScale[3] = {0.0f, 0.0f, 0.0f};
  // Starts fully opaque, so a drop that never grew would fail the faintness check below.
  float alphaAtMax[3] = {1.0f, 1.0f, 1.0f};
  int differentAlpha = 0;
  for (int f = 0; f < 500; ++f) {
    t.Frame(0.01f);
    for (int i = 0; i < 3; ++i) {
      const float a = drops[i]->GetComponent<Sprite>()->color.a;
      EXPECT_GE(a, 0.0f);
      EXPECT_LE(a, 1.0f);
      EXPECT_FLOAT_EQ(drops[i]->scale.z, 1.0f);
      if (drops[i]->scale.x > maxScale[i]) {
        maxScale[i] = drops[i]->scale.x;
        alphaAtMax[i] = a;
      }
    }
    const float a0 = drops[0]->GetComponent<Sprite>()->color.a;
    differentAlpha += a0 != drops[1]->GetComponent<Sprite>()->color.a ? 1 : 0;
  }
  for (int i = 0; i < 3; ++i) {
    // The tolerance accepts a peak from 1.8 to 2.2, as a frame need not land exactly on the
    // largest size.
    EXPECT_NEAR(maxScale[i], 2.0f, 0.2f) << "drop " << i;
    EXPECT_LT(alphaAtMax[i], 0.2f) << "the biggest is the faintest";
  }
  EXPECT_GT(differentAlpha, 100) << "each drop keeps its own rhythm";
}

}  // namespace
}  // namespace stall::testing

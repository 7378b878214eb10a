/*
 * Steps small visual components through fixed frame times and compares the node's visibility,
 * rotation, colour or existence with values computed by hand. Time advances only through the Frame
 * calls, so the moment of a flip or a removal can be worked out from the frame lengths. Components
 * that take their settings as fields get them after AddComponent and before the first frame. The
 * template tests also check that copies made by Instantiate act on themselves and leave the
 * template as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Sprite.h"
#include "presentation/BlinkObject.h"
#include "engine/widgets/ButtonController.h"
#include "presentation/DestroyOnExit.h"
#include "engine/widgets/OnOffObject.h"
#include "presentation/Rotate.h"
#include "presentation/RotateForever.h"
#include "support/TestEngine.h"

namespace stall {
namespace {

// Both pointers lead into the tree of the engine given to MakeBlinker, so a Blinker must not
// outlive it.
struct Blinker {
  Node* owner;
  Node* light;
};

// The light is a sibling of the owner, not its child, so hiding the owner does not hide the light
// along with it.
Blinker MakeBlinker(testing::TestEngine& t, float interval) {
  Node* owner = t.root().CreateChild("blinker");
  Node* light = t.root().CreateChild("light");
  auto* blink = owner->AddComponent<BlinkObject>();
  blink->target = light;
  blink->interval = interval;
  return {owner, light};
}

// A step of 0.125 s is exact in binary, so the sums carry no rounding error that could push a flip
// into a neighbouring frame.
TEST(BlinkObject, FlipsOneIntervalAfterStartAndEveryIntervalAfter) {
  testing::TestEngine t;
  Blinker b = MakeBlinker(t, 0.5f);
  t.Frame(0.125f);  // starts here, at 0.125 s
  std::vector<bool> shown;
  for (int i = 0; i < 9; ++i) {
    t.Frame(0.125f);
    shown.push_back(b.light->IsActiveSelf());
  }
  // 0.25 .. 1.25 s: flips at 0.625 and 1.125.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false, false, true, true}));
}

TEST(BlinkObject, OwnObjectHiddenBeforeTheFirstCheckNeverFlips) {
  testing::TestEngine t;
  Blinker b = MakeBlinker(t, 0.5f);
  b.owner->Hide();
  for (int i = 0; i < 40; ++i) t.Frame(0.125f);
  EXPECT_TRUE(b.light->IsActiveSelf());
}

// The blinker starts at 0.125 s and is hidden at 0.375 s, so the flip due at 0.625 s falls in the
// 0.5 s frame spent hidden. Showing the owner again must not restart it during the next 5 s.
TEST(BlinkObject, StopsForGoodOnceItsObjectIsHidden) {
  testing::TestEngine t;
  Blinker b = MakeBlinker(t, 0.5f);
  t.Frame(0.125f);
  t.Frame(0.25f);
  b.owner->Hide();
  t.Frame(0.5f);
  b.owner->Show();
  for (int i = 0; i < 40; ++i) t.Frame(0.125f);
  EXPECT_TRUE(b.light->IsActiveSelf());
}

TEST(OnOffObject, ShowsExactlyOneOfThePair) {
  testing::TestEngine t;
  Node* on = t.root().CreateChild("on");
  Node* off = t.root().CreateChild("off");
  auto* pair = t.root().CreateChild("pair")->AddComponent<OnOffObject>();
  pair->onObj = on;
  pair->offObj = off;
  for (bool isOn : {false, true, true, false}) {
    pair->SetValue(isOn);
    EXPECT_EQ(on->IsActiveSelf(), isOn);
    EXPECT_EQ(off->IsActiveSelf(), !isOn);
  }
  // The loop ended with false, so `on` is hidden here and must still be switched when its partner
  // is null.
  pair->offObj = nullptr;
  pair->SetValue(true);
  EXPECT_TRUE(on->IsActiveSelf());
}

// The default speed works out at 100 degrees a second: 20 + 0.5 x 100 = 70, then 0.25 s more gives
// 95.
TEST(Rotate, SpinsTheYAngleFromTheStartingRotation) {
  testing::TestEngine t;
  Node* coin = t.root().CreateChild("coin");
  coin->rotation = {10.0f, 20.0f, 30.0f};
  coin->AddComponent<Rotate>();
  t.Frame(0.5f);
  EXPECT_FLOAT_EQ(coin->rotation.x, 10.0f);
  EXPECT_FLOAT_EQ(coin->rotation.y, 70.0f);
  EXPECT_FLOAT_EQ(coin->rotation.z, 30.0f);
  coin->rotation.x = 99.0f;  // Rotate owns the whole rotation
  t.Frame(0.25f);
  EXPECT_FLOAT_EQ(coin->rotation.x, 10.0f);
  EXPECT_FLOAT_EQ(coin->rotation.y, 95.0f);
}

// 5 - 90 x 0.5 = -40: a negative speed turns the other way, and the angle is not wrapped to 320.
TEST(RotateForever, TurnsAboutZBySpeedTimesFrameTime) {
  testing::TestEngine t;
  Node* wheel = t.root().CreateChild("wheel");
  wheel->rotation.z = 5.0f;
  wheel->AddComponent<RotateForever>()->speed = -90.0f;
  t.Frame(0.5f);
  EXPECT_FLOAT_EQ(wheel->rotation.z, -40.0f);
  EXPECT_FLOAT_EQ(wheel->rotation.y, 0.0f);
}

// Leaving Float happens at 0.6 s and leaving End at 0.6 + 0.3 = 0.9 s. Done is never left and Nope
// matches no state, so those copies must stay.
TEST(DestroyOnExit, RemovesTheEffectWhenItsStateIsLeft) {
  struct Case {
    const char* stateName;
    float removedBy;  // seconds; 0 for never
  };
  // money_effect: Float 0.6 s, then End 0.3 s, then Done.
  const std::vector<Case> cases = {{"End", 0.9f}, {"Float", 0.6f}, {"Done", 0.0f}, {"Nope", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stateName);
    testing::TestEngine t;
    Node* templ = t.root().CreateChild("moneyTemplate");
    templ->SetActive(false);
    templ->AddComponent<Sprite>();
    templ->AddComponent<DestroyOnExit>(c.stateName);
    templ->AddComponent<Animator>("money_effect");
    Node* first = Instantiate(*templ, &t.root());
    Node* second = Instantiate(*templ, &t.root());
    first->Show();
    second->Show();
    float elapsed = 0.0f;
    float removedAt = 0.0f;
    // At most 3 s are played, well past 0.9 s. A count of 1 means both copies are gone, as the
    // template is a child of the root too.
    for (int i = 0; i < 150 && removedAt == 0.0f; ++i) {
      t.Frame(0.02f);
      elapsed += 0.02f;
      if (t.root().ChildCount() == 1) removedAt = elapsed;
    }
    if (c.removedBy == 0.0f) {
      EXPECT_EQ(t.root().ChildCount(), 3u);
    } else {
      // Removal can only be noticed at the end of a 0.02 s frame, so the tolerance is one frame
      // plus a little for rounding.
      EXPECT_NEAR(removedAt, c.removedBy, 0.021f) << "both copies go, the template stays";
      EXPECT_EQ(t.root().Child(0), templ);
    }
  }
}

TEST(ButtonController, GreysAndBlocksKeepingTransparencyThenRestores) {
  testing::TestEngine t;
  Node* line = t.root().CreateChild("line");
  Node* buttonNode = line->CreateChild("buyButton");
  buttonNode->SetUI(true);
  auto* image = buttonNode->AddComponent<Image>();
  image->color = {0.9f, 0.8f, 0.7f, 0.5f};
  auto* button = buttonNode->AddComponent<Button>();
  auto* controller = line->AddComponent<ButtonController>();
  controller->button = button;

  controller->DisableButton();
  EXPECT_FLOAT_EQ(image->color.r, 0.5f);
  EXPECT_FLOAT_EQ(image->color.g, 0.5f);
  EXPECT_FLOAT_EQ(image->color.b, 0.5f);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f) << "transparency is kept";
  EXPECT_FALSE(button->interactable);

  controller->EnableButton();
  // Enabling writes full white, not the 0.9, 0.8, 0.7 the image began with; only the alpha
  // survives both calls.
  EXPECT_FLOAT_EQ(image->color.r, 1.0f);
  EXPECT_FLOAT_EQ(image->color.b, 1.0f);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_TRUE(button->interactable);
}

// A template line's controller must drive its own copy's button, never the template's.
TEST(ButtonController, CopiesOfATemplateLineControlTheirOwnButton) {
  testing::TestEngine t;
  Node* templ = t.root().CreateChild("lineTemplate");
  templ->SetActive(false);
  Node* buttonNode = templ->CreateChild("buyButton");
  buttonNode->AddComponent<Image>();
  auto* templateButton = buttonNode->AddComponent<Button>();
  // This pointer leads into the template's own subtree, so Instantiate has to redirect it to the
  // matching button in the copy; carried over unchanged, it would make the copy disable the
  // template's button.
  templ->AddComponent<ButtonController>()->button = templateButton;

  Node* copy = Instantiate(*templ, &t.root());
  copy->Show();
  copy->GetComponent<ButtonController>()->DisableButton();
  EXPECT_TRUE(templateButton->interactable);
  EXPECT_FALSE(copy->Find("buyButton")->GetComponent<Button>()->interactable);
}

}  // namespace
}  // namespace stall

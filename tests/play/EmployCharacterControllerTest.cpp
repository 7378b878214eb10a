// The stage's employee: unavailable until hired, an empty balloon for a second when tapped below
// level 20, the greeting script before hiring, nothing once hired or outside clicker mode, and the
// dodge at each auto-avoided attack. Taps come through the real touch layer.
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/store/MemoryStore.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "play/EmployCharacterController.h"
#include "play/FingerTouchCollider.h"
#include "play/FingerTouchController.h"
#include "play/GameActionController.h"
#include "save/GameDB.h"
#include "support/TestEngine.h"
#include "ui/CharacterScriptPlayer.h"
#include "engine/widgets/MessageWindow.h"

namespace stall::testing {
namespace {

// Each test calls Start once, which builds the whole scene around one GameController. Taps then
// travel from the driver through the touch controller to the employee's collider. The raw pointers
// point into the scene held by t and are dead once TearDown has reset it.
class EmployCharacterTest : public ::testing::Test {
 protected:
  // The employee stands at world (4, 0), which is screen (1360, 540).
  static constexpr Vec2 kEmployee{1360.0f, 540.0f};
  // At 100 pixels per world unit the collider, 2 by 3 units, covers about x 1260 to 1460 and y 390
  // to 690 on screen, so this point is well clear of it.
  static constexpr Vec2 kElsewhere{500.0f, 300.0f};

  // The hired flag sets both the auto-avoid mode and the cleared employ mission, so the two agree
  // at the start. Order matters: the store is attached before the scene exists, Build fills in gc
  // and actions while TestEngine is being constructed, and the missions and scripts are in place
  // before Init.
  void Start(std::int32_t playerLevel, bool hired, std::int32_t stage = 1) {
    GameDB::GetInstance().UseStore(&store);
    t = std::make_unique<TestEngine>([&](Scene& scene) { Build(scene); });
    gc->stageId = stage;
    gc->playerLevel = playerLevel;
    gc->isClickerMode = true;
    gc->isAutoAvoidMode = hired;
    MissionInfo employ;
    employ.missionId = "st01_employ";
    employ.missionType = std::string(MissionInfo::MISSION_TYPE_EMPLOY);
    employ.isClear = hired;
    gc->missionInfos.Insert("st01_employ", employ);
    CharacterScriptInfo hello;
    hello.scriptId = "st01_employ_hello";
    hello.message = "hello";
    // A greeting of one line, which is why a played greeting gives a LineCount of 1.
    gc->charScriptInfos.Insert("st01_employ_hello", {hello});
    actions->Init(gc, stage);
    t->Frame();
  }
  void TearDown() override {
    // The scene goes first, while the store is still attached. GameDB is shared between tests and
    // must then let go of the store, which dies with this fixture.
    t.reset();
    GameDB::GetInstance().UseStore(nullptr);
  }

  void Build(Scene& scene) {
    Node& root = scene.Root();
    root.CreateChild("Touch")->AddComponent<FingerTouchController>();
    gc = root.CreateChild("GameController")->AddComponent<GameController>();
    actions = root.CreateChild("Stage")->AddComponent<GameActionController>();
    Node* employNode = root.CreateChild("Employ");
    employ = employNode->AddComponent<EmployCharacterController>();
    actions->employCharacterController = employ;
    Node* employee = employNode->CreateChild("Employee01");
    employee->position = {4.0f, 0.0f, 0.0f};
    employee->size = {3.0f, 4.0f};
    employee->AddComponent<Sprite>();
    employee->AddComponent<Animator>("employee_st01");
    // The collider sits on a child, as in the layout: the controller listens to every one below.
    Node* touch = employee->CreateChild("Touch");
    touch->size = {2.0f, 3.0f};
    touch->AddComponent<FingerTouchCollider>();
    employee->CreateChild(EmployCharacterController::EMPTY_BALLOON_NAME)->AddComponent<Sprite>();
    employee->Hide();
    // One entry per stage: stage 1 takes the employee above, stage 2 finds null and gets nobody.
    employ->employTemplates = {employee, nullptr};

    Node* scripts = root.CreateChild("CharScriptPlayer");
    player = scripts->AddComponent<CharacterScriptPlayer>();
    player->gameController = gc;
    Node* windowNode = scripts->CreateChild("CharMessageWindow");
    auto* window = windowNode->AddComponent<MessageWindow>();
    window->window = windowNode->CreateChild("window");
    window->window->Hide();
    window->titleLabel = window->window->CreateChild("title")->AddComponent<Label>();
    window->messageLabel = window->window->CreateChild("message")->AddComponent<Label>();
    player->charMessageWindow = window;
    actions->charScriptPlayer = player;
  }

  // The pointer is null when no employee was created.
  bool BalloonShown() const { return employ->emptyBalloon && employ->emptyBalloon->IsActiveInHierarchy(); }
  void Tap(Vec2 at) {
    t->driver().Tap(at);
    t->Frame();
  }
  // Counts 0.02 s per frame. The small slack stops rounding in the float sum from adding a frame,
  // so 0.2 s is 10 frames.
  void Seconds(float s) {
    for (float passed = 0.0f; passed < s - 1e-4f; passed += 0.02f) t->Frame();
  }

  MemoryStore store;
  std::unique_ptr<TestEngine> t;
  GameController* gc = nullptr;
  GameActionController* actions = nullptr;
  EmployCharacterController* employ = nullptr;
  CharacterScriptPlayer* player = nullptr;
};

TEST_F(EmployCharacterTest, BelowLevelTwentyATapShowsTheEmptyBalloonForASecond) {
  Start(19, false);
  ASSERT_NE(employ->GetEmployCharacter(), nullptr);
  EXPECT_EQ(employ->employAnimator->CurrentState(), "Disabled");
  EXPECT_FALSE(BalloonShown());
  Tap(kEmployee);
  EXPECT_TRUE(BalloonShown());
  Seconds(0.6f);
  Tap(kEmployee);  // a second tap restarts the second
  // About 1.5 s after the first tap but only 0.9 s after the second: without the restart the
  // balloon would be gone by now.
  Seconds(0.9f);
  EXPECT_TRUE(BalloonShown());
  Seconds(0.2f);
  EXPECT_FALSE(BalloonShown());
  EXPECT_EQ(player->LineCount(), 0) << "no greeting below level 20";
  // A tap elsewhere is no tap on the employee.
  Tap(kElsewhere);
  EXPECT_FALSE(BalloonShown());
}

TEST_F(EmployCharacterTest, AtLevelTwentyTheGreetingPlaysUntilHired) {
  // Exactly 20, the lowest level that greets; the test above covers 19.
  Start(20, false);
  Tap(kEmployee);
  EXPECT_FALSE(BalloonShown());
  EXPECT_EQ(player->LineCount(), 1);
  EXPECT_TRUE(player->charMessageWindow->IsOpen());
}

TEST_F(EmployCharacterTest, OnceHiredOrOutsideClickerModeATapDoesNothing) {
  Start(25, true);
  EXPECT_EQ(employ->employAnimator->CurrentState(), "Normal");
  Tap(kEmployee);
  EXPECT_EQ(player->LineCount(), 0);
  gc->isClickerMode = false;
  gc->playerLevel = 1;
  Tap(kEmployee);
  EXPECT_FALSE(BalloonShown());
}

TEST_F(EmployCharacterTest, HiringWakesTheEmployeeAndItDodgesAttacks) {
  Start(20, false);
  actions->PlayAutoAvoidBuy();
  // An animator trigger takes effect at the next update, so the state is read a frame later.
  t->Frame();
  EXPECT_EQ(employ->employAnimator->CurrentState(), "Normal");
  actions->PlayAutoAvoid(1.0f);
  t->Frame();
  EXPECT_EQ(employ->employAnimator->CurrentState(), "Avoid");
  // One frame more than the 1 s dodge.
  Seconds(1.02f);
  EXPECT_EQ(employ->employAnimator->CurrentState(), "Normal");
}

TEST_F(EmployCharacterTest, AStageWithoutAnEmployeeCreatesNone) {
  Start(20, false, 2);
  EXPECT_EQ(employ->GetEmployCharacter(), nullptr);
  // With no employee these calls must simply return.
  employ->PlayNormal();
  employ->PlayAvoid(1.0f);
  employ->PlayEmptyBalloon();
  t->Frame();
  // The hidden template has a collider as well, so zero also shows that it does not register.
  EXPECT_EQ(FingerTouchController::fingerTouchColliders.size(), 0u);
}

}  // namespace
}  // namespace stall::testing

// Random poses on the game timer: each object has its own "pose_<n>" schedule, poses with a
// trigger, a sprite or a move, pauses with the timer, and stops for good once found inactive.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/Animator.h"
#include "engine/AnimatorDefinition.h"
#include "engine/Node.h"
#include "engine/widgets/Sprite.h"
#include "play/CharacterRandomPose.h"
#include "support/TestEngine.h"

namespace stall::testing {
namespace {

using PoseType = CharacterRandomPose::PoseType;

// Builds two characters that share one GameController and its game timer, so the tests can tell
// their schedules apart or use one as the control for the other. Make must come first in a test,
// since it creates the engine and fills the pointers. The scene owns the objects behind them, so a
// pointer is dead once its node is destroyed.
class PoseTest : public ::testing::Test {
 protected:
  // The scene is built while the engine is being constructed. Every pose setting is filled in
  // whatever the type, and the type decides which of them is used.
  void Make(PoseType type) {
    t = std::make_unique<TestEngine>([this, type](Scene& scene) {
      gc = scene.Root().CreateChild("GameController")->AddComponent<GameController>();
      gc->gameTimer = scene.Root().CreateChild("GameTimer")->AddComponent<GameTimer>();
      gc->gameTimer->SetTimerOn(true);
      for (int i = 0; i < 2; ++i) {
        Node* node = scene.Root().CreateChild("Character" + std::to_string(i));
        sprites[i] = node->AddComponent<Sprite>();
        sprites[i]->sprite = "normal";
        animators[i] = node->AddComponent<Animator>();
        animators[i]->SetDefinition(AnimatorDefinition::Parse(nlohmann::json::parse(R"({
          "entry": "Normal", "states": {"Normal": {}, "Normal2": {}},
          "transitions": [{"from": "any", "trigger": "Normal", "to": "Normal"},
                          {"from": "any", "trigger": "Normal2", "to": "Normal2"}]})"),
                                                              "pose", "test"));
        poses[i] = node->AddComponent<CharacterRandomPose>();
        poses[i]->poseType = type;
        // Equal bounds take the chance out of the interval: a pose is due exactly 2 s after it is
        // scheduled.
        poses[i]->poseIntervalMin = 2.0f;
        poses[i]->poseIntervalMax = 2.0f;
        poses[i]->poseTime = 1.0f;
        poses[i]->spriteTo = "posing";
        poses[i]->moveBy = {1.0f, 0.5f, 0.0f};
        poses[i]->moveTime = 0.2f;
      }
    });
    // The first frame runs the components' start, after which the pose schedules exist on the
    // timer.
    t->Frame();
  }
  // Counts 0.02 s for a frame. The small slack keeps float rounding from adding a frame, so 1 s is
  // 50 frames.
  void Seconds(float s) {
    for (float passed = 0.0f; passed < s - 1e-4f; passed += 0.02f) t->Frame();
  }

  std::unique_ptr<TestEngine> t;
  GameController* gc = nullptr;
  Sprite* sprites[2] = {};
  Animator* animators[2] = {};
  CharacterRandomPose* poses[2] = {};
};

// The pose is due at 2 s and lasts 1 s, so the checks at 1.9, 2.1 and 3.1 s fall before, during
// and after it.
TEST_F(PoseTest, EachObjectHasItsOwnScheduleAndPosesWithItsTrigger) {
  Make(PoseType::AnimatorTrigger);
  EXPECT_NE(poses[0]->ScheduleName(), poses[1]->ScheduleName());
  EXPECT_EQ(poses[0]->ScheduleName().rfind("pose_", 0), 0u);
  ASSERT_NE(gc->gameTimer->FindSchedule(poses[0]->ScheduleName()), nullptr);
  Seconds(1.9f);
  EXPECT_EQ(animators[0]->CurrentState(), "Normal");
  Seconds(0.2f);
  EXPECT_EQ(animators[0]->CurrentState(), "Normal2");
  EXPECT_EQ(animators[1]->CurrentState(), "Normal2");
  Seconds(1.0f);
  EXPECT_EQ(animators[0]->CurrentState(), "Normal");
  // The next pose waits on the game timer: off, nothing happens.
  gc->gameTimer->SetTimerOn(false);
  Seconds(10.0f);
  EXPECT_EQ(animators[0]->CurrentState(), "Normal");
  gc->gameTimer->SetTimerOn(true);
  // Time with the timer off must not count. If it did, the pose would start at once and be over
  // after 1 s, and the state at 2.1 s would be Normal again.
  Seconds(2.1f);
  EXPECT_EQ(animators[0]->CurrentState(), "Normal2");
}

// The second character is the control: it poses, so the timer did fire. The hidden one's schedule
// fired once too, found it inactive and set no successor, which is why showing it again changes
// nothing and its counter stays at 1.
TEST_F(PoseTest, AnInactiveObjectStopsPosingForGood) {
  Make(PoseType::ChangeSprite);
  poses[0]->GetNode()->Hide();
  Seconds(2.1f);
  EXPECT_EQ(sprites[1]->sprite, "posing");
  EXPECT_EQ(sprites[0]->sprite, "normal");
  poses[0]->GetNode()->Show();
  Seconds(10.0f);
  EXPECT_EQ(sprites[0]->sprite, "normal") << "no new pose was scheduled";
  EXPECT_EQ(gc->gameTimer->FindSchedule(poses[0]->ScheduleName())->repeatCounter, 1);
}

// The move starts at 2.0 s, takes 0.2 s out, holds for 1 s and takes 0.2 s back, ending at 3.4 s.
// The checks at 2.3 and 3.6 s therefore see it held out and home again.
TEST_F(PoseTest, AMoveGoesOutHoldsAndComesBack) {
  Make(PoseType::MoveBy);
  Node* node = poses[0]->GetNode();
  Seconds(2.0f);
  Seconds(0.3f);
  EXPECT_NEAR(node->position.x, 1.0f, 1e-3f);
  EXPECT_NEAR(node->position.y, 0.5f, 1e-3f);
  Seconds(1.3f);
  EXPECT_NEAR(node->position.x, 0.0f, 1e-3f);
  EXPECT_NEAR(node->position.y, 0.0f, 1e-3f);
  // A zero offset completes at once and holds for poseTime before the next pose is scheduled.
  poses[1]->moveBy = {};
  const std::string name = poses[1]->ScheduleName();
  // By now the second character has finished its first move and its next pose is pending. A later
  // start time under the same name shows that a new pose was scheduled.
  const double setAt = gc->gameTimer->FindSchedule(name)->startTime;
  while (gc->gameTimer->FindSchedule(name)->repeatCounter == 0) t->Frame();
  EXPECT_NEAR(poses[1]->GetNode()->position.x, 0.0f, 1e-6f);
  Seconds(0.9f);
  EXPECT_EQ(gc->gameTimer->FindSchedule(name)->startTime, setAt) << "holding the pose";
  // 1.1 s after the pose began the hold of 1 s is over. Had the zero move still taken its 0.2 s
  // each way, the new schedule would come only at 1.4 s.
  Seconds(0.2f);
  EXPECT_GT(gc->gameTimer->FindSchedule(name)->startTime, setAt);
}

TEST_F(PoseTest, ADestroyedCharacterLeavesNoScheduleBehind) {
  Make(PoseType::AnimatorTrigger);
  // The name is copied first because the component cannot be asked once its node is destroyed.
  const std::string name = poses[0]->ScheduleName();
  poses[0]->GetNode()->Destroy();
  t->Frame();
  EXPECT_EQ(gc->gameTimer->FindSchedule(name), nullptr);
  Seconds(3.0f);  // nothing calls back into the destroyed character
}

}  // namespace
}  // namespace stall::testing

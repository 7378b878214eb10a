/*
 * Keeps a character posing through a loop shared by a one-shot schedule and a routine. RunTimer
 * books a single Play after a random delay, Play starts PlayRoutine, and the end of that routine
 * calls RunTimer again. The delay runs on the controller's game timer, while the pose itself runs
 * on the node's routine waits. Awake must come before Start, because it makes the schedule name
 * under which RunTimer books and OnDestroy removes.
 */
#include "play/CharacterRandomPose.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/widgets/Sprite.h"

namespace stall {

namespace {

CharacterRandomPose::PoseType ParsePoseType(const LayoutContext& layout) {
  using PoseType = CharacterRandomPose::PoseType;
  constexpr const char* kChoices = "must be AnimatorTrigger, ChangeSprite or MoveBy (or 0, 1, 2)";
  if (!layout.Has("poseType")) return PoseType::AnimatorTrigger;
  // The enum's name, or its value as a number.
  std::string name;
  // A value that cannot be read as text makes Text throw, and it is then read as a number: 1 gives
  // ChangeSprite, 3 is refused.
  try {
    name = layout.Text("poseType");
  } catch (const LayoutError&) {
    const int value = layout.Int("poseType", 0);
    if (value < 0 || value > 2) layout.Fail("poseType", kChoices);
    return static_cast<PoseType>(value);
  }
  if (name == "AnimatorTrigger") return PoseType::AnimatorTrigger;
  if (name == "ChangeSprite") return PoseType::ChangeSprite;
  if (name == "MoveBy") return PoseType::MoveBy;
  layout.Fail("poseType", kChoices);
}

float Distance(Vec3 a, Vec3 b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void CharacterRandomPose::Awake() {
  if (!animator) animator = GetNode()->GetComponentInChildren<Animator>();
  if (!renderer) renderer = GetNode()->GetComponentInChildren<Sprite>();
  // The scene's routine counter is unique per scene and repeatable from run to run.
  if (scheduleName_.empty() && GetScene()) scheduleName_ = "pose_" + std::to_string(GetScene()->NextRoutineId());
}

void CharacterRandomPose::Start() { RunTimer(); }

void CharacterRandomPose::OnDestroy() {
  // The schedule's handler points here; a destroyed character must not be called back.
  if (gameTimer && !scheduleName_.empty()) gameTimer->RemoveSchedule(scheduleName_);
}

void CharacterRandomPose::RunTimer() {
  GameController* controller = GameController::GetInstance();
  gameTimer = controller ? controller->gameTimer : nullptr;
  // Without a timer or an engine nothing is booked, and nothing in this class tries again later.
  if (!gameTimer || !GetEngine()) return;
  // Sorting the two limits lets the layout give them in either order: 10 and 5 still mean a wait
  // between 5 and 10 s.
  const float low = std::min(poseIntervalMin, poseIntervalMax);
  const float high = std::max(poseIntervalMin, poseIntervalMax);
  const float delay = GetEngine()->GetRandom().Range(low, high);
  // Booked for one run only. The next booking comes from the end of PlayRoutine, so a pose longer
  // than the interval does not overlap the next.
  gameTimer->SetSchedule(scheduleName_, delay, 1, [this](float gameTime) { Play(gameTime); });
}

void CharacterRandomPose::Play(float /*gameTime*/) {
  Node* node = GetNode();
  // Returning here books no further pose, and OnEnable only sets the flag, so the loop does not
  // resume by itself when the character is enabled again.
  if (!enabled_ || !node || node->IsDestroyed() || !node->IsActiveInHierarchy()) return;
  node->StartRoutine(PlayRoutine());
}

Routine CharacterRandomPose::PlayRoutine() {
  switch (poseType) {
    case PoseType::AnimatorTrigger:
      if (animator) animator->SetTrigger(triggerTo);
      co_await WaitSeconds{poseTime};
      if (animator) animator->SetTrigger(triggerFrom);
      break;
    case PoseType::ChangeSprite: {
      // Copied before the swap, so the character gets back whatever picture it had at that moment.
      const std::string remembered = renderer ? renderer->sprite : std::string();
      if (renderer) renderer->sprite = spriteTo;
      co_await WaitSeconds{poseTime};
      if (renderer) renderer->sprite = remembered;
      break;
    }
    case PoseType::MoveBy: {
      Node* node = GetNode();
      // A copy, because StepToward changes the node's position in place. The way back ends exactly
      // on this value, so repeated poses do not drift.
      const Vec3 from = node->position;
      const Vec3 to = from + moveBy;
      // The larger of the x and y offsets is spread over the ticks in moveTime; z does not count.
      // With moveBy (1, 0.5) and 0.5 s there are 25 ticks, so the step is 0.04. The path is 1.118
      // long, so this diagonal takes 28 steps.
      const float step = std::max(std::fabs(moveBy.x), std::fabs(moveBy.y)) / (moveTime / MOVE_TICK);
      while (!StepToward(to, step)) co_await WaitSeconds{MOVE_TICK};
      co_await WaitSeconds{poseTime};
      // Unlike the way out, this loop also waits a tick after the step that arrives.
      for (bool back = false; !back;) {
        back = StepToward(from, step);
        co_await WaitSeconds{MOVE_TICK};
      }
      break;
    }
  }
  RunTimer();
}

bool CharacterRandomPose::StepToward(Vec3 target, float step) {
  Vec3& position = GetNode()->position;
  const float distance = Distance(position, target);
  // A step that is not a positive finite length (no move time, no x or y offset) jumps at once.
  if (!(step > 0.0f) || std::isinf(step) || distance <= step) {
    position = target;
  } else {
    // The same share on each axis keeps the path straight: with 0.5 left and a step of 0.04, each
    // axis covers 8% of its remainder.
    const float share = step / distance;
    position = {position.x + (target.x - position.x) * share, position.y + (target.y - position.y) * share,
                position.z + (target.z - position.z) * share};
  }
  return Distance(position, target) < ARRIVED_DISTANCE;
}

void CharacterRandomPose::Configure(const LayoutContext& layout) {
  poseType = ParsePoseType(layout);
  triggerFrom = layout.Text("triggerFrom", triggerFrom);
  triggerTo = layout.Text("triggerTo", triggerTo);
  spriteTo = layout.Text("spriteTo", spriteTo);
  const std::vector<float> offset = layout.FloatList("moveBy");
  if (!offset.empty() && offset.size() != 2 && offset.size() != 3) layout.Fail("moveBy", "must be [x, y] or [x, y, z]");
  // An empty list leaves moveBy as it was, and two numbers set z to 0.
  if (offset.size() >= 2) moveBy = {offset[0], offset[1], offset.size() == 3 ? offset[2] : 0.0f};
  moveTime = layout.Float("moveTime", moveTime);
  poseIntervalMin = layout.Float("poseIntervalMin", poseIntervalMin);
  poseIntervalMax = layout.Float("poseIntervalMax", poseIntervalMax);
  poseTime = layout.Float("poseTime", poseTime);
}

std::unique_ptr<Component> CharacterRandomPose::Clone() const {
  // The schedule name is left out on purpose of the copy's own Awake: with a shared name,
  // destroying one character would remove the other's schedule.
  auto copy = std::make_unique<CharacterRandomPose>();
  copy->poseType = poseType;
  copy->triggerFrom = triggerFrom;
  copy->triggerTo = triggerTo;
  copy->spriteTo = spriteTo;
  copy->moveBy = moveBy;
  copy->moveTime = moveTime;
  copy->poseIntervalMin = poseIntervalMin;
  copy->poseIntervalMax = poseIntervalMax;
  copy->poseTime = poseTime;
  return copy;
}

}  // namespace stall

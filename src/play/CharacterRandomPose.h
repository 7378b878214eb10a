// Makes a character strike a pose at random moments: a trigger, a sprite swap or a short move,
// held for poseTime, with a random wait on the game timer between poses (so poses pause during a
// booster and a broadcast). Works on its own node; must not touch anything else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace stall {

class Animator;
class GameTimer;
class Sprite;

class CharacterRandomPose : public Component, public Configurable {
 public:
  enum class PoseType { AnimatorTrigger = 0, ChangeSprite = 1, MoveBy = 2 };
  static constexpr float MOVE_TICK = 0.02f;
  static constexpr float ARRIVED_DISTANCE = 0.001f;

  // Layout settings.
  PoseType poseType = PoseType::AnimatorTrigger;
  std::string triggerFrom = "Normal";
  std::string triggerTo = "Normal2";
  std::string spriteTo;
  Vec3 moveBy;
  float moveTime = 0.5f;
  float poseIntervalMin = 5.0f;
  float poseIntervalMax = 10.0f;
  float poseTime = 1.0f;

  // Found on its own node when it wakes (the Animator or the Sprite of the node or below it).
  Animator* animator = nullptr;
  Sprite* renderer = nullptr;
  // Taken from the current GameController at each scheduling.
  GameTimer* gameTimer = nullptr;

  // Schedules the next pose: "pose_<instance number>" after a random wait, once.
  void RunTimer();
  // The schedule's handler: poses when enabled and active, else stops posing for good.
  void Play(float gameTime);
  // The name of this object's schedule.
  const std::string& ScheduleName() const { return scheduleName_; }

  // Keys: poseType (0, 1, 2 or AnimatorTrigger, ChangeSprite, MoveBy), triggerFrom, triggerTo,
  // spriteTo, moveBy [x, y, z], moveTime, poseIntervalMin, poseIntervalMax, poseTime.
  void Configure(const LayoutContext& layout) override;
  // Finds the animator and sprite and takes its instance number.
  void Awake() override;
  // Schedules the first pose.
  void Start() override;
  // Removes its schedule from the game timer.
  void OnDestroy() override;
  void OnEnable() override { enabled_ = true; }
  void OnDisable() override { enabled_ = false; }
  // The settings only; a copy finds its own animator and sprite.
  std::unique_ptr<Component> Clone() const override;

 private:
  Routine PlayRoutine();
  Routine MoveByRoutine();
  // Moves toward target by at most step; true once closer than ARRIVED_DISTANCE.
  bool StepToward(Vec3 target, float step);

  std::string scheduleName_;
  bool enabled_ = false;
};

}  // namespace stall

// A named-trigger state machine that animates its node from an AnimatorDefinition: sprite frames
// on the node's Sprite or Image, alpha on the colours of the node and its descendants, and
// position, scale and rotation offsets added to the node's own transform while a state runs.
// It never moves a node by more than its current state's offsets: leaving a state takes them off,
// so interrupted states cannot make a node drift, and code may move the node meanwhile.
// Nothing here allocates per frame once the definition is loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorDefinition.h"
#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/LayoutContext.h"
#include "engine/Math.h"

namespace stall {

class Animator : public Component, public Configurable {
 public:
  // "anims/<definitionName>.json", loaded when the node wakes unless SetDefinition came first.
  std::string definitionName;
  // Told the name of each state as it is left, before the next one begins.
  Event<const std::string&> onStateExit;

  Animator() = default;
  explicit Animator(std::string name) : definitionName(std::move(name)) {}

  // Uses a definition loaded elsewhere (a cache); enters its entry state if the node is awake.
  void SetDefinition(std::shared_ptr<const AnimatorDefinition> definition);
  // Null until loaded, or when loading failed (the error was reported once).
  const AnimatorDefinition* Definition() const { return definition_.get(); }

  // Queues the trigger for the next update; a name the definition lacks is ignored with one
  // warning per name. A trigger no transition of the then current state takes is dropped.
  void SetTrigger(std::string_view trigger);
  // Withdraws a queued trigger.
  void ResetTrigger(std::string_view trigger);
  // Leaves the current state and begins the named one at once, from its start.
  void Play(std::string_view stateName);
  // Empty before the entry state has begun.
  const std::string& CurrentState() const;
  // Seconds into the current state's clip (wrapped for a looping clip).
  float StateTime() const { return time_; }

  // A paused animator stands still; queued triggers wait for Resume, which applies them at once.
  void Pause() { paused_ = true; }
  void Resume();
  bool IsPaused() const { return paused_; }

  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  // Applies queued triggers, advances the clip by the frame time, follows "next", poses the node.
  void Update(float frameDelta) override;
  // Settings and the shared definition only; the copy starts in the entry state when it wakes.
  std::unique_ptr<Component> Clone() const override;

 private:
  bool EnsureDefinition() const;
  void ChangeState(int target);
  void ApplyPendingTriggers();
  void FollowClipEnd();
  void ApplyPose();
  void RemoveOffsets();
  void ShowFrame(const std::string& frame);
  void WarnOnce(std::string_view name, std::string_view problem);

  // A template never wakes, so its first copy loads the definition into it for the next copies.
  mutable std::shared_ptr<const AnimatorDefinition> definition_;
  mutable bool loadFailed_ = false;
  int current_ = -1;
  float time_ = 0.0f;
  bool paused_ = false;
  std::uint32_t changeSerial_ = 0;
  std::vector<int> pending_;
  std::vector<std::string> warned_;
  int shownFrame_ = -1;
  Vec3 appliedPosition_;
  Vec3 appliedScale_;
  float appliedRotation_ = 0.0f;
};

}  // namespace stall

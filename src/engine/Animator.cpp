/*
 * Plays a definition's states on a node: each state has a clip of frames and tweens, and triggers
 * or a clip's end lead to another state. SetTrigger only queues; Update takes the queue, advances
 * time, follows finished clips and then writes the pose. State changes go through ChangeState,
 * which removes the old offsets, tells the exit listeners and poses the new state. Position, scale
 * and rotation are added on top of the node's own values and can be taken back, while alpha and
 * frames are overwritten.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"

namespace stall {

namespace {

// Gives CurrentState something lasting to refer to when no state is active, since it returns a
// reference.
const std::string kNoState;

Vec3 Minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Writes the same alpha to the node and its whole subtree, replacing whatever alpha the children
// had.
void SetAlphaBelow(Node& node, float alpha) {
  if (auto* sprite = node.GetComponent<Sprite>()) sprite->color.a = alpha;
  if (auto* image = node.GetComponent<Image>()) image->color.a = alpha;
  if (auto* label = node.GetComponent<Label>()) label->color.a = alpha;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) SetAlphaBelow(*node.Child(i), alpha);
}

std::string KnownNames(const std::vector<std::string>& names) {
  std::string list;
  for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
  return list.empty() ? "none" : list;
}

}  // namespace

// Offsets must go before the swap, or the old clip's shift would stay in the node. Queued triggers
// are dropped because their ids index the old definition's list. No exit event is sent for the
// state left behind.
void Animator::SetDefinition(std::shared_ptr<const AnimatorDefinition> definition) {
  RemoveOffsets();
  definition_ = std::move(definition);
  loadFailed_ = false;
  current_ = -1;
  pending_.clear();
  if (definition_) pending_.reserve(definition_->triggers.size());
  // On a node that is not active yet, current_ stays -1 and Awake enters the entry state later.
  if (definition_ && GetNode() && GetScene() && GetNode()->IsActiveInHierarchy()) ChangeState(definition_->entry);
}

// Loads the definition on first need. A failed load is remembered, so it is reported once and not
// tried again; a missing engine is not remembered, so a later call can still succeed.
bool Animator::EnsureDefinition() const {
  if (definition_) return true;
  if (loadFailed_ || definitionName.empty() || !GetEngine()) return false;
  try {
    definition_ = GetEngine()->AnimatorDefinitions().Get(GetEngine()->GetResources(), definitionName);
  } catch (const std::exception& e) {
    loadFailed_ = true;
    GetEngine()->ReportError(std::string(e.what()) + " (animator on " + GetNode()->Path() + ")");
  }
  return definition_ != nullptr;
}

void Animator::Configure(const LayoutContext& layout) {
  definitionName = layout.Text("definition");
  if (definitionName.empty()) layout.Fail("definition", "needs the name of a file in assets/anims/");
}

void Animator::Awake() {
  if (!EnsureDefinition()) return;
  // Queued ids are unique, so the queue never outgrows the trigger count and this one reservation
  // is enough.
  pending_.reserve(definition_->triggers.size());
  // A state already entered, for instance by an earlier Play, is kept.
  if (current_ < 0) ChangeState(definition_->entry);
}

// The copy shares the definition but not the current state, queue or offsets. Taking over
// loadFailed_ keeps it from reporting the same failed load again.
std::unique_ptr<Component> Animator::Clone() const {
  EnsureDefinition();
  auto copy = std::make_unique<Animator>(definitionName);
  copy->definition_ = definition_;
  copy->loadFailed_ = loadFailed_;
  return copy;
}

const std::string& Animator::CurrentState() const {
  if (!definition_ || current_ < 0) return kNoState;
  return definition_->states[static_cast<std::size_t>(current_)].name;
}

void Animator::SetTrigger(std::string_view trigger) {
  if (!EnsureDefinition()) {
    WarnOnce(trigger, "no definition is loaded");
    return;
  }
  const int id = definition_->FindTrigger(trigger);
  if (id < 0) {
    WarnOnce(trigger, "no trigger by that name (known: " + KnownNames(definition_->triggers) + ")");
    return;
  }
  // A trigger already waiting is not queued twice, so setting it repeatedly before the next Update
  // causes at most one transition.
  if (std::find(pending_.begin(), pending_.end(), id) == pending_.end()) pending_.push_back(id);
}

void Animator::ResetTrigger(std::string_view trigger) {
  if (!EnsureDefinition()) return;
  const int id = definition_->FindTrigger(trigger);
  if (id < 0) {
    WarnOnce(trigger, "no trigger by that name (known: " + KnownNames(definition_->triggers) + ")");
    return;
  }
  std::erase(pending_, id);
}

// Takes effect at once instead of waiting for Update, even while paused. Playing the current state
// again restarts it and sends its exit event.
void Animator::Play(std::string_view stateName) {
  if (!EnsureDefinition()) {
    WarnOnce(stateName, "no definition is loaded");
    return;
  }
  const int id = definition_->FindState(stateName);
  if (id < 0) {
    WarnOnce(stateName, "no state by that name");
    return;
  }
  ChangeState(id);
}

void Animator::Resume() {
  paused_ = false;
  if (!definition_ || current_ < 0) return;
  ApplyPendingTriggers();
  ApplyPose();
}

void Animator::Update(float frameDelta) {
  if (!definition_ || paused_ || current_ < 0) return;
  // Triggers come before the time step, so a state entered now already advances by this frame's
  // delta.
  ApplyPendingTriggers();
  time_ += frameDelta;
  FollowClipEnd();
  ApplyPose();
}

void Animator::ChangeState(int target) {
  const std::uint32_t serial = ++changeSerial_;
  if (current_ >= 0) {
    // Held so a listener that swaps the definition cannot free the name being told.
    const auto definition = definition_;
    const int left = current_;
    RemoveOffsets();
    current_ = -1;
    // current_ is already -1 here, so a listener that calls Play enters its state without a second
    // exit event. The serial exposes that case; comparing definitions also catches a swap that
    // entered no state.
    onStateExit.Invoke(definition->states[static_cast<std::size_t>(left)].name);
    // A listener that played another state has already moved on.
    if (serial != changeSerial_ || definition != definition_) return;
  }
  current_ = target;
  time_ = 0.0f;
  shownFrame_ = -1;
  ApplyPose();
}

void Animator::ApplyPendingTriggers() {
  // Exit listeners may queue more triggers; they are taken in the same pass.
  for (std::size_t i = 0; i < pending_.size() && definition_ && current_ >= 0; ++i) {
    const int target = definition_->TransitionTarget(current_, pending_[i]);
    if (target >= 0) ChangeState(target);
  }
  // Triggers without a transition from the state current at their turn are discarded too, not
  // saved for a later state.
  pending_.clear();
}

void Animator::FollowClipEnd() {
  // Bounded so a ring of empty clips cannot spin forever.
  for (std::size_t guard = 0; guard <= definition_->states.size() && current_ >= 0; ++guard) {
    const AnimState& state = definition_->states[static_cast<std::size_t>(current_)];
    const float length = state.clip.length;
    if (state.clip.loop) {
      // Keeps the overshoot: with length 0.5, time 1.2 becomes 0.2.
      if (length > 0.0f && time_ >= length) time_ = std::fmod(time_, length);
      return;
    }
    if (time_ < length) return;
    if (state.next < 0) {
      time_ = length;
      return;
    }
    // Time past the end carries into the next state: length 0.5 at time 0.6 starts it at 0.1, and
    // the loop then checks whether that clip is over as well.
    const float excess = time_ - length;
    time_ = length;
    // The final pose is written even if the frame step jumped past it, because its alpha and frame
    // remain on the node after the change.
    ApplyPose();
    ChangeState(state.next);
    time_ = excess;
  }
}

void Animator::ApplyPose() {
  Node* node = GetNode();
  if (!node || !definition_ || current_ < 0) return;
  const AnimClip& clip = definition_->states[static_cast<std::size_t>(current_)].clip;
  const int frame = clip.FrameAt(time_);
  // The sprite is written only when the frame changes; ChangeState resets shownFrame_ to -1 so a
  // new state writes its first frame.
  if (frame >= 0 && frame != shownFrame_) {
    ShowFrame(clip.frames[static_cast<std::size_t>(frame)]);
    shownFrame_ = frame;
  }
  // Tweens are ordered by delay: the latest one of a property that has begun holds it, and
  // before any has begun the first one's start value does.
  Vec3 values[4];
  bool seen[4] = {false, false, false, false};
  const Engine* engine = definition_->decorative ? GetEngine() : nullptr;
  const bool calm = engine && engine->ReducedMotion();
  for (const AnimTween& tween : clip.tweens) {
    // Calm: only the fades play; the moves hold the node where the layout put it.
    if (calm && tween.property != TweenProperty::Alpha) continue;
    const auto p = static_cast<std::size_t>(tween.property);
    // With tweens of one property delayed 0 and 1, time 0.5 keeps the first and time 1.2 takes the
    // second.
    if (!seen[p] || tween.delay <= time_) {
      values[p] = tween.ValueAt(time_);
      seen[p] = true;
    }
  }
  if (clip.hasPosition) {
    const Vec3 offset = values[static_cast<std::size_t>(TweenProperty::Position)];
    // Only the change since the last pose is added, so moves made by other code survive: at x 13
    // with 3 applied, a new offset of 5 adds 2 and gives 15.
    node->position = node->position + Minus(offset, appliedPosition_);
    appliedPosition_ = offset;
  }
  if (clip.hasScale) {
    const Vec3 offset = values[static_cast<std::size_t>(TweenProperty::Scale)];
    node->scale = node->scale + Minus(offset, appliedScale_);
    appliedScale_ = offset;
  }
  if (clip.hasRotation) {
    const float offset = values[static_cast<std::size_t>(TweenProperty::Rotation)].x;
    node->rotation.z += offset - appliedRotation_;
    appliedRotation_ = offset;
  }
  if (clip.hasAlpha) SetAlphaBelow(*node, values[static_cast<std::size_t>(TweenProperty::Alpha)].x);
}

void Animator::RemoveOffsets() {
  Node* node = GetNode();
  if (!node) return;
  node->position = Minus(node->position, appliedPosition_);
  node->scale = Minus(node->scale, appliedScale_);
  node->rotation.z -= appliedRotation_;
  // Zeroing the records makes a second call harmless and lets the next pose start from the node's
  // own values.
  appliedPosition_ = {};
  appliedScale_ = {};
  appliedRotation_ = 0.0f;
}

void Animator::ShowFrame(const std::string& frame) {
  Node* node = GetNode();
  if (auto* sprite = node->GetComponent<Sprite>()) sprite->sprite = frame;
  else if (auto* image = node->GetComponent<Image>()) image->sprite = frame;
}

void Animator::WarnOnce(std::string_view name, std::string_view problem) {
  // Only the name is compared, so a trigger and a state with the same name share one warning.
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  const std::string which = definition_ ? definition_->file : "anims/" + definitionName;
  const std::string where = GetNode() ? GetNode()->Path() : std::string("(no node)");
  Log::Warning("animator " + which + " on " + where + ": \"" + std::string(name) + "\" ignored: " + std::string(problem));
}

}  // namespace stall

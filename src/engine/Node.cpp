/*
 * Keeps a tree of nodes in which each parent owns its children, and drives component hooks and
 * coroutine routines from the tree's active state. Changes of scene, parent or active flag end in
 * RefreshActive, which compares the wanted state with notifiedActive_, the state components were
 * last told, and calls hooks only on a difference. Routines start only on an active node, run at
 * once to their first suspension, and are resumed by ResumeDueRoutines when the scene's clock says
 * their wait is over. Clone copies a subtree outside any scene, and AddChild brings it to life.
 */
#include "engine/Node.h"

#include <functional>
#include <stdexcept>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace stall {

// One routine and the wait it is suspended on. The clock readings are taken at suspension, and
// finished marks a slot that must not be resumed but may still sit in the list.
struct Node::RoutineSlot {
  RoutineId id = 0;
  Routine routine;
  WaitKind wait = WaitKind::None;
  double waitFrom = 0.0;
  float waitSeconds = 0.0f;
  std::uint64_t afterFrame = 0;
  std::uint64_t afterFixedStep = 0;
  bool running = false;
  bool finished = false;
};

Scene* Component::GetScene() const { return node_ ? node_->GetScene() : nullptr; }

Engine* Component::GetEngine() const {
  Scene* scene = GetScene();
  return scene ? scene->GetEngine() : nullptr;
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// The child is linked and stored before it enters the scene, because entering can wake components
// that look up their parent or path.
Node* Node::AddChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (scene_) raw->EnterScene(scene_);
  return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// Ownership passes through a local pointer, so the node is never freed on the way. A root node
// cannot be moved. Moving between two active parents of one scene fires no hooks, since the active
// state does not change.
void Node::SetParent(Node* newParent) {
  if (!parent_ || !newParent || newParent == parent_) return;
  auto& siblings = parent_->children_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      std::unique_ptr<Node> self = std::move(*it);
      siblings.erase(it);
      self->parent_ = newParent;
      newParent->children_.push_back(std::move(self));
      if (scene_ != newParent->scene_) SetSceneTree(newParent->scene_);
      RefreshActive();
      return;
    }
  }
}

// Walks one path part per level, starting below this node: "Panel/Title" takes the first child
// named Panel, then its first child named Title. An empty path gives this node, and a part without
// a match gives null.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

Node* Node::FindWithTag(std::string_view tag) {
  if (tag_ == tag) return this;
  for (const auto& child : children_) {
    if (Node* found = child->FindWithTag(tag)) return found;
  }
  return nullptr;
}

// The root's own name is included, so the result is meant for messages: Find on the root expects a
// path that starts at its children.
std::string Node::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

// Looks at the flags alone, so a node outside a scene can be active here while notifiedActive_ is
// false.
bool Node::IsActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->activeSelf_) return false;
  }
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

// Parents settle before children, because each child reads its parent's notifiedActive_. The loops
// go by index since a hook may add components or children and so move the vector's storage.
void Node::RefreshActive() {
  const bool parentActive = parent_ ? parent_->notifiedActive_ : true;
  const bool shouldBeActive = scene_ != nullptr && activeSelf_ && parentActive;
  if (shouldBeActive != notifiedActive_) {
    notifiedActive_ = shouldBeActive;
    if (shouldBeActive) {
      for (std::size_t i = 0; i < components_.size(); ++i) WakeComponent(*components_[i]);
    } else {
      // The active flag is already false and routines are stopped before OnDisable, so a hook
      // cannot start a routine that would outlive the deactivation.
      StopAllRoutines();
      for (std::size_t i = 0; i < components_.size(); ++i) {
        Guarded("OnDisable", [&] { components_[i]->OnDisable(); });
      }
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

void Node::EnterScene(Scene* scene) {
  // The whole subtree gets its scene pointer before any component wakes, so an Awake can reach the
  // scene from each node below it.
  SetSceneTree(scene);
  RefreshActive();
}

void Node::SetSceneTree(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneTree(scene);
}

// A node is disabled before its children leave and gets OnDestroy after them. OnDestroy is sent
// even when the node was inactive.
void Node::LeaveScene() {
  if (notifiedActive_) {
    notifiedActive_ = false;
    StopAllRoutines();
    for (auto& c : components_) c->OnDisable();
  }
  for (auto& child : children_) child->LeaveScene();
  NotifyDestroy();
}

void Node::NotifyDestroy() {
  for (auto& c : components_) c->OnDestroy();
  routines_.clear();
}

// The parent's scale stretches the offset, but its rotation does not turn it: a parent at x 100
// with scale 2 puts a child at x 10 on 120.
Vec3 Node::WorldPosition() const {
  if (!parent_) return position;
  const Vec3 p = parent_->WorldPosition();
  const Vec3 s = parent_->WorldScale();
  return {p.x + position.x * s.x, p.y + position.y * s.y, p.z + position.z * s.z};
}

Vec3 Node::WorldScale() const {
  if (!parent_) return scale;
  const Vec3 s = parent_->WorldScale();
  return {s.x * scale.x, s.y * scale.y, s.z * scale.z};
}

float Node::WorldRotationZ() const { return rotation.z + (parent_ ? parent_->WorldRotationZ() : 0.0f); }

// The position is the centre of the box. A mirrored node still gets a positive size: width 40 at
// scale -2 and x 100 gives w 80 starting at x 60.
Rect Node::WorldBounds() const {
  const Vec3 p = WorldPosition();
  const Vec3 s = WorldScale();
  const float w = size.x * (s.x < 0 ? -s.x : s.x);
  const float h = size.y * (s.y < 0 ? -s.y : s.y);
  return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  if (notifiedActive_) WakeComponent(*raw);
}

void Node::WakeComponent(Component& c) {
  if (!c.awoken_) {
    // Set before the call, so a nested wake cannot run Awake twice.
    c.awoken_ = true;
    Guarded("Awake", [&] { c.Awake(); });
  }
  // Tested again because Awake may have deactivated the node.
  if (notifiedActive_) Guarded("OnEnable", [&] { c.OnEnable(); });
}

// A failing hook is reported and the tree goes on changing state: a half-attached tree would
// leave other objects pointing at nodes that are about to be freed.
void Node::Guarded(const char* hook, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    const std::string message = std::string(hook) + " on " + Path() + " failed: " + e.what();
    if (scene_ && scene_->GetEngine()) scene_->GetEngine()->ReportError(message);
    else Log::Error(message);
  }
}

// Returns 0 when nothing was started. The slot lives on the heap, so the reference stays good if
// the routine's body starts another one and routines_ grows.
RoutineId Node::StartRoutine(Routine routine) {
  if (!scene_ || !notifiedActive_ || !routine.Valid()) return 0;
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = scene_->NextRoutineId();
  slot->routine = std::move(routine);
  RoutineSlot* raw = slot.get();
  routines_.push_back(std::move(slot));
  RunRoutineSlot(*raw);
  return raw->id;
}

void Node::RunRoutineSlot(RoutineSlot& slot) {
  if (slot.finished) return;
  auto handle = slot.routine.Get();
  // Cleared so that an old wait is not taken for a new one; a suspension that sets no wait stays
  // at None, which is never due.
  handle.promise().waitKind = WaitKind::None;
  slot.running = true;
  handle.resume();
  slot.running = false;
  if (handle.promise().error) {
    try {
      std::rethrow_exception(handle.promise().error);
    } catch (const std::exception& e) {
      const std::string message = "routine on " + Path() + " failed: " + e.what();
      if (scene_ && scene_->GetEngine()) scene_->GetEngine()->ReportError(message);
      else Log::Error(message);
    }
    slot.finished = true;
  }
  if (handle.done()) slot.finished = true;
  // Also reached when the body stopped itself: the stop only marked the slot, and the coroutine
  // can be released now that it has suspended.
  if (slot.finished) {
    slot.routine = Routine();
    return;
  }
  const FrameClock& clock = scene_->Clock();
  slot.wait = handle.promise().waitKind;
  slot.afterFrame = clock.frame;
  slot.afterFixedStep = clock.fixedSteps;
  slot.waitFrom = clock.time;
  slot.waitSeconds = handle.promise().waitSeconds;
}

// Frame waits and fixed-step waits are served by separate passes. A wait of 0.5 seconds begun in
// frame 10 at time 2.0 ends in the first later frame whose time has reached 2.5; even a zero wait
// lasts until the next frame.
void Node::ResumeDueRoutines(bool fixedStep) {
  const FrameClock& clock = scene_->Clock();
  // Routines started while this pass runs are first resumed by a later pass.
  const std::size_t count = routines_.size();
  // Stopping a routine only marks its slot, so indices hold during the loop. A routine that
  // deactivates the node ends the pass.
  for (std::size_t i = 0; i < count && notifiedActive_; ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.finished || slot.running) continue;
    bool due = false;
    if (fixedStep) {
      due = slot.wait == WaitKind::NextFixedStep && clock.fixedSteps > slot.afterFixedStep;
    } else if (slot.wait == WaitKind::NextFrame) {
      due = clock.frame > slot.afterFrame;
    } else if (slot.wait == WaitKind::Seconds) {
      // The span waited is a float, as the wait is; the game timers measure theirs alike.
      due = clock.frame > slot.afterFrame && static_cast<float>(clock.time - slot.waitFrom) >= slot.waitSeconds;
    }
    if (due) RunRoutineSlot(slot);
  }
  if (!fixedStep) std::erase_if(routines_, [](const auto& slot) { return slot->finished && !slot->running; });
}

void Node::StopRoutine(RoutineId id) {
  for (auto& slot : routines_) {
    if (slot->id != id || slot->finished) continue;
    slot->finished = true;
    // A routine that stops itself is freed once it has suspended.
    if (!slot->running) slot->routine = Routine();
    return;
  }
}

void Node::StopAllRoutines() {
  for (auto& slot : routines_) {
    if (slot->finished) continue;
    slot->finished = true;
    if (!slot->running) slot->routine = Routine();
  }
}

bool Node::IsRoutineRunning(RoutineId id) const {
  for (const auto& slot : routines_) {
    if (slot->id == id) return !slot->finished;
  }
  return false;
}

// Finished slots stay listed until the next frame pass, so the list's size would count too many.
std::size_t Node::RoutineCount() const {
  std::size_t n = 0;
  for (const auto& slot : routines_) n += slot->finished ? 0 : 1;
  return n;
}

void Node::Destroy() {
  if (destroyed_ || !parent_) return;
  destroyed_ = true;
  if (scene_) scene_->QueueDestroy(this);
}

// The copy has no parent, scene or routines, and no hook runs on its nodes here; they wake once it
// is added to an active parent in a scene.
std::unique_ptr<Node> Node::Clone() const {
  auto copy = std::make_unique<Node>(name_);
  copy->tag_ = tag_;
  copy->isUI_ = isUI_;
  copy->activeSelf_ = activeSelf_;
  copy->position = position;
  copy->scale = scale;
  copy->rotation = rotation;
  copy->size = size;
  copy->anchor = anchor;
  for (const auto& c : components_) {
    std::unique_ptr<Component> cloned = c->Clone();
    // Null from a component's Clone means it does not support copying. The throw discards the
    // partial copy.
    if (!cloned) {
      const Component& original = *c;
      throw std::logic_error("node " + Path() + ": component " + typeid(original).name() +
                             " cannot be copied (give it a Clone or keep it out of templates)");
    }
    cloned->node_ = copy.get();
    copy->components_.push_back(std::move(cloned));
  }
  for (const auto& child : children_) {
    auto childCopy = child->Clone();
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

Node* Instantiate(const Node& templateNode, Node* parent) {
  if (!parent) throw std::invalid_argument("Instantiate of " + templateNode.Path() + " needs a parent");
  // Cloning completes before the parent is touched, so a failed copy leaves the parent's children
  // unchanged.
  return parent->AddChild(templateNode.Clone());
}

}  // namespace stall

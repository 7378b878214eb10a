// The scene tree: a named node with a local transform, children it owns, components and routines.
// Nodes are freed only at the end of a frame (Destroy) or with their scene, so a pointer held by a
// game object stays valid for the whole frame in which its target is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace stall {

class Scene;

using RoutineId = std::uint64_t;

class Node {
 public:
  explicit Node(std::string name = {});
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // UI nodes are laid out in reference pixels under a canvas; world nodes in world units.
  bool IsUI() const { return isUI_; }
  void SetUI(bool isUI) { isUI_ = isUI; }

  Node* Parent() const { return parent_; }
  Scene* GetScene() const { return scene_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* Child(std::size_t index) const { return children_[index].get(); }
  int SiblingIndex() const;

  // Takes ownership; the child enters this node's scene (Awake/OnEnable run if it is active there).
  Node* AddChild(std::unique_ptr<Node> child);
  Node* CreateChild(std::string name);
  // Moves this node under another parent, keeping its local transform.
  void SetParent(Node* newParent);

  // A descendant by relative path "A/B/C"; null when absent.
  Node* Find(std::string_view path) const;
  // The first node of this subtree (this one included) with the tag, depth first.
  Node* FindWithTag(std::string_view tag);
  // The path from the scene root, for messages: "GameScene/HUD/MoneyLabel".
  std::string Path() const;

  void SetActive(bool active);
  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const;
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }

  // Local transform. Rotation is in degrees about x, y and z; drawing uses z only.
  Vec3 position;
  Vec3 scale{1.0f, 1.0f, 1.0f};
  Vec3 rotation;
  // Size of the node's rectangle before scale: world units for world nodes, reference pixels for UI.
  Vec2 size;
  // UI only: where the position is measured from, as a fraction of the parent's size from its
  // centre ((-0.5, 0.5) is the parent's top-left corner).
  Vec2 anchor;

  Vec3 WorldPosition() const;
  Vec3 WorldScale() const;
  float WorldRotationZ() const;
  // World-space rectangle of size x world scale centred on the world position (rotation ignored).
  Rect WorldBounds() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  void AttachComponent(std::unique_ptr<Component> component);
  std::size_t ComponentCount() const { return components_.size(); }
  Component* GetComponentAt(std::size_t index) const { return components_[index].get(); }

  // Runs the routine at once up to its first wait; the node owns it from then on.
  // Starting on a node that is not active in a scene does nothing and returns 0.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;
  std::size_t RoutineCount() const;

  // Marks the subtree for removal at the end of the frame. It is hidden from then on.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  // A deep copy of the subtree with copies of its components (all must support Clone).
  // Throws std::logic_error naming the node and component that cannot be copied.
  std::unique_ptr<Node> Clone() const;

 private:
  friend class Scene;
  struct RoutineSlot;

  void EnterScene(Scene* scene);
  void LeaveScene();
  void SetSceneTree(Scene* scene);
  void RefreshActive();
  void WakeComponent(Component& component);
  void Guarded(const char* hook, const std::function<void()>& call);
  void NotifyDestroy();
  void RunRoutineSlot(RoutineSlot& slot);
  // Resumes the routines that are due: fixed-step waits, or second and frame waits.
  void ResumeDueRoutines(bool fixedStep);
  bool HasRoutines() const { return !routines_.empty(); }

  std::string name_;
  std::string tag_;
  bool isUI_ = false;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool notifiedActive_ = false;  // the last state Awake/OnEnable/OnDisable were told about
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
};

// Copies a template (usually kept inactive) under a parent; the copy keeps the template's active flag.
Node* Instantiate(const Node& templateNode, Node* parent);

}  // namespace stall

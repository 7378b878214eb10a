// Base of everything attached to a Node: widgets, animators and the game's behaviours.
// The engine calls the hooks; a component never frees itself, it asks its node to Destroy().
#pragma once

#include <memory>

namespace stall {

class Node;
class Scene;
class Engine;
class Drawable;

class Component {
 public:
  virtual ~Component() = default;

  Node* GetNode() const { return node_; }
  // The scene and engine the node lives in; null while the node is outside a scene.
  Scene* GetScene() const;
  Engine* GetEngine() const;

  // The scene asks every component of every shown node each frame: a virtual call is much cheaper
  // than a dynamic_cast there.
  virtual const Drawable* AsDrawable() const { return nullptr; }

  // A copy for Instantiate. Components that can live in templates override it.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  // Once, the first time the node is active in a scene, before OnEnable.
  virtual void Awake() {}
  // Once, before the first Update.
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // When the node is destroyed at the end of a frame, or with its scene.
  virtual void OnDestroy() {}
  virtual void FixedUpdate(float /*step*/) {}
  virtual void Update(float /*frameDelta*/) {}
  // After the routines of the frame: game timers tick here.
  virtual void LateUpdate(float /*frameDelta*/) {}

 protected:
  Component() = default;
  Component(const Component&) : node_(nullptr) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace stall

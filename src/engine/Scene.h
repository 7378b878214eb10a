// One loaded scene: its node tree, camera, action registry and the frame phases over them.
// Every pass walks a snapshot, so a handler may add, hide or destroy nodes safely.
#pragma once

#include <string>
#include <vector>

#include "engine/ActionRegistry.h"
#include "engine/Camera.h"
#include "engine/FrameClock.h"
#include "engine/Node.h"

namespace stall {

class Engine;
class Renderer;
struct DrawContext;
class Input;

class Scene {
 public:
  Scene(std::string name, Engine* engine, const FrameClock* clock);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Node& Root() { return *root_; }
  Engine* GetEngine() const { return engine_; }
  const FrameClock& Clock() const { return *clock_; }
  Camera& MainCamera() { return camera_; }
  ActionRegistry& Actions() { return actions_; }
  // Nodes found by tag anywhere in the scene.
  Node* FindWithTag(std::string_view tag) { return root_->FindWithTag(tag); }
  // A node by path from the root ("HUD/MoneyLabel"); throws std::runtime_error naming the
  // path and the scene when it is missing.
  Node& Require(std::string_view path);

  // Frame phases, in the order the engine calls them.
  void ProcessInput(Input& input);
  void RunFixedStep(float step);
  void RunUpdate(float frameDelta);
  void RunRoutines();
  void RunLateUpdate(float frameDelta);
  void FlushDestroyed();
  void Draw(Renderer& renderer);
  // Hands the renderer the pictures of hidden user-interface nodes (closed windows, popups), as
  // they will be drawn once shown, when it has time for them.
  void PrefetchHidden(Renderer& renderer);

  // Screen rectangle (pixels, y from the top) of a UI node or a world node.
  Rect ScreenRectOf(const Node& node) const;
  // Where a UI node takes touches: its screen rectangle, grown by a button's hit padding.
  Rect TouchRectOf(const Node& node) const;
  // The touchable UI node a touch at a screen point goes to, or null: the topmost under the point,
  // or a padded button near it (see Scene.cpp).
  Node* HitTestUI(Vec2 screen);

  // Engine side.
  void QueueDestroy(Node* node);
  std::uint64_t NextRoutineId() { return ++routineIds_; }

 private:
  template <class Fn>
  void ForEachActiveComponent(Fn&& fn);
  void CollectActive(Node& node);
  // Where a drawn node is this frame, worked out from its parent's: the same figures as the
  // node's World*() and UIRect() give, without walking up to the root for every node.
  struct Placement {
    Node* node = nullptr;
    Vec3 position;
    Vec3 scale;
    float rotationZ = 0.0f;
    bool ui = false;
    Rect layout;               // a UI node's rectangle in its canvas's reference units
    float canvasScale = 1.0f;  // a UI node's screen pixels per reference unit of its canvas
  };
  void CollectPlacements(Node& node, const Placement* parent);
  Placement PlacementOf(Node& node, const Placement* parent) const;
  Rect ScreenRectOf(const Placement& placed) const;
  void PrefetchUnder(Node& node, bool hidden, Renderer& prefetch);
  void DrawUINode(Node& node, Renderer& renderer);
  static void DrawComponents(const Node& node, Renderer& renderer, const DrawContext& context);
  Rect UIRect(const Node& node) const;
  Rect LayoutRect(const Node& node, const Vec3& worldScale, const Placement* parent) const;

  std::string name_;
  Engine* engine_;
  const FrameClock* clock_;
  Camera camera_;
  ActionRegistry actions_;
  std::unique_ptr<Node> root_;
  std::vector<Node*> destroyQueue_;
  std::vector<Node*> activeScratch_;
  std::vector<Placement> worldPlaced_;
  std::vector<Placement> uiPlaced_;
  std::uint64_t routineIds_ = 0;
};

}  // namespace stall

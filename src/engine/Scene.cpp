/*
 * Runs a scene's frame phases: touches become finger events and button presses, active components
 * and routines are stepped, destroyed nodes are removed, and the tree is drawn. The update passes
 * first collect the active nodes into activeScratch_ and then call into them, so one pass must
 * finish before another starts. Drawing and hit testing likewise share worldPlaced_ and uiPlaced_,
 * refilled by CollectPlacements, which works from parent to child. Exceptions from component
 * updates and touch handlers are reported and the pass goes on. Nodes are freed in FlushDestroyed,
 * which keeps the collected pointers valid until then.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/render/PrefetchRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/Drawable.h"
#include "engine/widgets/Image.h"

namespace stall {

namespace {

void Report(Engine* engine, const std::string& message) {
  if (engine) engine->ReportError(message);
  else Log::Error(message);
}

// Climbs through UI ancestors, so a touch on a picture inside a button counts for that button. The
// climb ends at the first node that is not UI.
Button* ButtonOf(Node* node) {
  for (Node* n = node; n && n->IsUI(); n = n->Parent()) {
    if (auto* button = n->GetComponent<Button>()) return button;
  }
  return nullptr;
}

bool IsTouchTarget(const Node& node) {
  if (node.GetComponent<Button>()) return true;
  const Image* image = node.GetComponent<Image>();
  return image && image->raycastTarget;
}

// Destroy may have been called on an ancestor only, so the whole chain of parents is checked.
bool IsGone(const Node* node) {
  for (const Node* n = node; n; n = n->Parent()) {
    if (n->IsDestroyed()) return true;
  }
  return false;
}

}  // namespace

// The root is named from the member name_, which is declared before root_ and so already filled;
// the parameter has been moved from by then.
Scene::Scene(std::string name, Engine* engine, const FrameClock* clock)
    : name_(std::move(name)), engine_(engine), clock_(clock), root_(std::make_unique<Node>(name_)) {
  if (engine_) camera_.SetScreenSize(engine_->ScreenSize());
  root_->EnterScene(this);
}

// Leaving the scene here, in the destructor's body, means that the camera, the actions and the
// destroy queue still exist while nodes are taken out.
Scene::~Scene() { root_->LeaveScene(); }

Node& Scene::Require(std::string_view path) {
  Node* node = root_->Find(path);
  if (!node) {
    throw std::runtime_error("scene " + name_ + ": node " + std::string(path) +
                             " not found (add it to assets/layouts/" + name_ + ".json or fix the name)");
  }
  return *node;
}

// Appends parents before children and skips the whole subtree of an inactive node. It does not
// clear the list; callers do that first.
void Scene::CollectActive(Node& node) {
  if (!node.notifiedActive_) return;
  activeScratch_.push_back(&node);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectActive(*node.Child(i));
}

template <class Fn>
void Scene::ForEachActiveComponent(Fn&& fn) {
  activeScratch_.clear();
  CollectActive(*root_);
  for (std::size_t n = 0; n < activeScratch_.size(); ++n) {
    Node* node = activeScratch_[n];
    // The count is taken once, so a component added to this node during the walk waits for the
    // next pass. The active flag is read again before each call, so a component that hides its
    // node stops the ones after it.
    const std::size_t count = node->ComponentCount();
    for (std::size_t i = 0; i < count && node->notifiedActive_; ++i) {
      Component* c = node->GetComponentAt(i);
      try {
        fn(*c);
      } catch (const std::exception& e) {
        Report(engine_, "on " + node->Path() + ": " + e.what());
      }
    }
  }
}

// Replaces last frame's events with one event per pending pointer, then empties the pending list.
// A press is remembered per finger, because its release may come many frames later.
void Scene::ProcessInput(Input& input) {
  auto& events = input.MutableEvents();
  events.clear();
  auto& fingers = input.Fingers();
  for (const PointerEvent& pointer : input.Pending()) {
    FingerEvent event;
    event.fingerId = pointer.fingerId;
    event.phase = pointer.phase;
    event.screen = pointer.screen;
    event.world = camera_.ScreenToWorld(pointer.screen);
    event.uiTarget = HitTestUI(pointer.screen);
    event.overUI = event.uiTarget != nullptr;
    Button* button = ButtonOf(event.uiTarget);
    try {
      if (pointer.phase == PointerPhase::Down) {
        // A repeated Down for the same finger replaces its old state, so there is at most one
        // entry per finger id.
        std::erase_if(fingers, [&](const Input::FingerState& f) { return f.fingerId == pointer.fingerId; });
        fingers.push_back({pointer.fingerId, clock_->time, pointer.screen, button ? button->GetNode() : nullptr});
        if (button) button->PointerDown();
      } else if (pointer.phase == PointerPhase::Up) {
        auto it = std::find_if(fingers.begin(), fingers.end(),
                               [&](const Input::FingerState& f) { return f.fingerId == pointer.fingerId; });
        if (it != fingers.end()) {
          // Copied before the erase, which invalidates the iterator; the copy is still needed for
          // the tap test and the button.
          const Input::FingerState finger = *it;
          fingers.erase(it);
          const float dx = pointer.screen.x - finger.downScreen.x;
          const float dy = pointer.screen.y - finger.downScreen.y;
          event.tapped = clock_->time - finger.downTime <= Input::kTapMaxSeconds &&
                         std::sqrt(dx * dx + dy * dy) <= Input::kTapMaxPixels;
          // The button that was pressed is always released, but Press runs only if the finger also
          // lifts over that same button. Pressing A and lifting over B gives A a PointerUp and no
          // Press on either.
          if (Button* pressed = finger.pressedButton ? finger.pressedButton->GetComponent<Button>() : nullptr) {
            pressed->PointerUp();
            if (pressed == button) pressed->Press();
          }
        }
      }
    } catch (const std::exception& e) {
      Report(engine_, std::string("touch handler failed: ") + e.what());
    }
    // Outside the try block, so the event is delivered even when a button handler threw.
    events.push_back(event);
  }
  input.Pending().clear();
}

void Scene::RunFixedStep(float step) {
  ForEachActiveComponent([step](Component& c) { c.FixedUpdate(step); });
  // The active nodes are collected again because FixedUpdate may have shown, hidden or added some.
  // Only routines waiting for a fixed step are resumed here; RunRoutines handles the other waits.
  activeScratch_.clear();
  CollectActive(*root_);
  for (Node* node : activeScratch_) {
    if (node->HasRoutines()) node->ResumeDueRoutines(true);
  }
}

void Scene::RunUpdate(float frameDelta) {
  ForEachActiveComponent([frameDelta](Component& c) {
    if (!c.started_) {
      // Set before the call, so a Start that throws is not run again. The exception skips this
      // frame's Update, and the next frame goes straight to Update.
      c.started_ = true;
      c.Start();
    }
    c.Update(frameDelta);
  });
}

void Scene::RunRoutines() {
  activeScratch_.clear();
  CollectActive(*root_);
  for (Node* node : activeScratch_) {
    if (node->HasRoutines()) node->ResumeDueRoutines(false);
  }
}

void Scene::RunLateUpdate(float frameDelta) {
  ForEachActiveComponent([frameDelta](Component& c) {
    // A component that became active after this frame's Update has not had its Start yet, so it is
    // passed over.
    if (c.started_) c.LateUpdate(frameDelta);
  });
}

void Scene::QueueDestroy(Node* node) { destroyQueue_.push_back(node); }

void Scene::FlushDestroyed() {
  // LeaveScene may run code that destroys more nodes. Swapping the queue out lets those requests
  // collect for another round without disturbing the batch being walked.
  while (!destroyQueue_.empty()) {
    std::vector<Node*> batch;
    batch.swap(destroyQueue_);
    // Only the topmost of each destroyed subtree is removed; its descendants go with it.
    std::vector<Node*> roots;
    for (Node* node : batch) {
      // Decided for the whole batch before anything is freed, as IsGone follows parent pointers.
      // If A and its child B are both queued, only A is kept.
      if (!node->Parent() || !IsGone(node->Parent())) roots.push_back(node);
    }
    if (engine_) {
      for (auto& finger : engine_->GetInput().Fingers()) {
        // A finger may still be held on a button about to be freed; clearing the pointer keeps its
        // later release from reaching a dead node.
        if (finger.pressedButton && IsGone(finger.pressedButton)) finger.pressedButton = nullptr;
      }
    }
    for (Node* node : roots) {
      node->LeaveScene();
      Node* parent = node->Parent();
      auto& siblings = parent->children_;
      // Erasing the owning pointer frees the node and its subtree, so LeaveScene has to come
      // first.
      std::erase_if(siblings, [node](const std::unique_ptr<Node>& child) { return child.get() == node; });
    }
  }
}

// Recurses up to the canvas: a node with a CanvasScaler, or one whose parent is not UI, starts the
// layout. Only the Placement fields that LayoutRect reads are filled in.
Rect Scene::UIRect(const Node& node) const {
  const Node* parent = node.Parent();
  if (!parent || !parent->IsUI() || node.GetComponent<CanvasScaler>()) {
    return LayoutRect(node, node.WorldScale(), nullptr);
  }
  Placement up;
  up.layout = UIRect(*parent);
  up.scale = parent->WorldScale();
  up.ui = true;
  return LayoutRect(node, node.WorldScale(), &up);
}

// A UI node's rectangle in reference units: its canvas's, or placed in its UI parent's (given in
// parent, null when the parent is not a UI node).
Rect Scene::LayoutRect(const Node& node, const Vec3& worldScale, const Placement* parent) const {
  const Vec2 screen = camera_.ScreenSize();
  if (const auto* scaler = node.GetComponent<CanvasScaler>()) {
    return scaler->CanvasRect(screen, engine_ ? engine_->SafeAreaInsets() : Insets{});
  }
  Rect parentRect{-960.0f, -540.0f, 1920.0f, 1080.0f};
  Vec3 parentScale{1.0f, 1.0f, 1.0f};
  if (parent && parent->ui) {
    parentRect = parent->layout;
    parentScale = parent->scale;
  }
  const Vec2 c = parentRect.Center();
  // Reference units have y pointing up. In the default 1920 x 1080 parent, anchor (-0.5, 0.5),
  // position (100, -50) and size 200 x 80 at scale 1 give the centre (-860, 490) and the rectangle
  // (-960, 450, 200, 80).
  const float cx = c.x + node.anchor.x * parentRect.w + node.position.x * parentScale.x;
  const float cy = c.y + node.anchor.y * parentRect.h + node.position.y * parentScale.y;
  // The absolute value keeps a node mirrored by a negative scale at a positive size.
  const float w = node.size.x * std::fabs(worldScale.x);
  const float h = node.size.y * std::fabs(worldScale.y);
  return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

Rect Scene::ScreenRectOf(const Node& node) const {
  const Vec2 screen = camera_.ScreenSize();
  if (node.IsUI()) {
    const Node* canvasNode = &node;
    while (canvasNode->Parent() && canvasNode->Parent()->IsUI()) canvasNode = canvasNode->Parent();
    const auto* scaler = canvasNode->GetComponent<CanvasScaler>();
    const float k = scaler ? scaler->ScaleFactor(screen) : screen.y / 1080.0f;
    const Rect r = UIRect(node);
    // Moves the origin from the screen centre to the top left and flips y, so the top edge r.y +
    // r.h becomes the screen y. On a 1920 x 1080 screen with k = 1, (-960, 450, 200, 80) lands at
    // (0, 10, 200, 80).
    return {screen.x * 0.5f + r.x * k, screen.y * 0.5f - (r.y + r.h) * k, r.w * k, r.h * k};
  }
  const Rect b = node.WorldBounds();
  const Vec2 topLeft = camera_.WorldToScreen({b.x, b.y + b.h});
  const float ppu = camera_.PixelsPerUnit();
  return {topLeft.x, topLeft.y, b.w * ppu, b.h * ppu};
}

// The same conversion as for a Node, from figures already worked out. Drawing uses this one and
// touches the other, so a change to either must be made in both.
Rect Scene::ScreenRectOf(const Placement& placed) const {
  const Vec2 screen = camera_.ScreenSize();
  if (placed.ui) {
    const Rect& r = placed.layout;
    const float k = placed.canvasScale;
    return {screen.x * 0.5f + r.x * k, screen.y * 0.5f - (r.y + r.h) * k, r.w * k, r.h * k};
  }
  const Node& node = *placed.node;
  const float w = node.size.x * (placed.scale.x < 0 ? -placed.scale.x : placed.scale.x);
  const float h = node.size.y * (placed.scale.y < 0 ? -placed.scale.y : placed.scale.y);
  const Rect b{placed.position.x - w * 0.5f, placed.position.y - h * 0.5f, w, h};
  const Vec2 topLeft = camera_.WorldToScreen({b.x, b.y + b.h});
  const float ppu = camera_.PixelsPerUnit();
  return {topLeft.x, topLeft.y, b.w * ppu, b.h * ppu};
}

Rect Scene::TouchRectOf(const Node& node) const {
  Rect r = ScreenRectOf(node);
  const Button* button = node.GetComponent<Button>();
  if (!button || (button->hitPadding.x == 0.0f && button->hitPadding.y == 0.0f)) return r;
  const float width = node.size.x * std::fabs(node.WorldScale().x);
  // Pixels per unit of the node's scaled size, to turn the padding into pixels. A width of 200
  // drawn 400 pixels wide gives k = 2, so a padding of 10 adds 20 pixels on each side. A node
  // without width falls back to the screen height.
  const float k = width > 0.0f ? r.w / width : camera_.ScreenSize().y / 1080.0f;
  const float px = button->hitPadding.x * k;
  const float py = button->hitPadding.y * k;
  return {r.x - px, r.y - py, r.w + 2.0f * px, r.h + 2.0f * py};
}

Node* Scene::HitTestUI(Vec2 screen) {
  worldPlaced_.clear();
  uiPlaced_.clear();
  CollectPlacements(*root_, nullptr);
  // From the top down to the first target whose own rectangle is under the point: that one wins
  // when it is a button; otherwise (a panel or backdrop) a padded button above it may take the
  // touch, the one whose own rectangle is nearest the point.
  Node* padded = nullptr;
  float paddedDistance = 0.0f;
  // Parents and earlier siblings are collected first and drawn first, so walking backwards meets
  // the topmost node first.
  for (auto it = uiPlaced_.rbegin(); it != uiPlaced_.rend(); ++it) {
    Node* node = it->node;
    if (!IsTouchTarget(*node)) continue;
    const Rect own = ScreenRectOf(*node);
    if (own.Contains(screen)) return ButtonOf(node) || !padded ? node : padded;
    if (!node->GetComponent<Button>() || !TouchRectOf(*node).Contains(screen)) continue;
    // The gap to the rectangle along one axis, zero inside it: for x from 100 to 200, a touch at
    // 230 gives 30. The squared distance is enough for comparing, and on a tie the upper button
    // stays.
    const float dx = std::max({own.x - screen.x, 0.0f, screen.x - (own.x + own.w)});
    const float dy = std::max({own.y - screen.y, 0.0f, screen.y - (own.y + own.h)});
    const float distance = dx * dx + dy * dy;
    if (!padded || distance < paddedDistance) {
      padded = node;
      paddedDistance = distance;
    }
  }
  return padded;
}

Scene::Placement Scene::PlacementOf(Node& node, const Placement* parent) const {
  Placement placed;
  placed.node = &node;
  placed.ui = node.IsUI();
  if (parent) {
    // The parent's scale stretches the child's offset: a parent at 10 with scale 2 puts a child at
    // 3 on 16. Rotations add up but do not turn the offset.
    placed.position = {parent->position.x + node.position.x * parent->scale.x,
                       parent->position.y + node.position.y * parent->scale.y,
                       parent->position.z + node.position.z * parent->scale.z};
    placed.scale = {parent->scale.x * node.scale.x, parent->scale.y * node.scale.y, parent->scale.z * node.scale.z};
    placed.rotationZ = node.rotation.z + parent->rotationZ;
  } else {
    placed.position = node.position;
    placed.scale = node.scale;
    placed.rotationZ = node.rotation.z + 0.0f;
  }
  if (!placed.ui) return placed;
  // A UI node under a world node begins a canvas of its own; deeper UI nodes inherit its pixel
  // scale instead of looking for a scaler.
  const bool underCanvas = parent && parent->ui;
  placed.layout = LayoutRect(node, placed.scale, underCanvas ? parent : nullptr);
  if (underCanvas) {
    placed.canvasScale = parent->canvasScale;
  } else {
    const Vec2 screen = camera_.ScreenSize();
    const auto* scaler = node.GetComponent<CanvasScaler>();
    placed.canvasScale = scaler ? scaler->ScaleFactor(screen) : screen.y / 1080.0f;
  }
  return placed;
}

void Scene::CollectPlacements(Node& node, const Placement* parent) {
  if (!node.notifiedActive_ || node.IsDestroyed()) return;
  // Children are given this local copy, since an element stored in the vector moves when the
  // vector grows.
  const Placement placed = PlacementOf(node, parent);
  (placed.ui ? uiPlaced_ : worldPlaced_).push_back(placed);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectPlacements(*node.Child(i), &placed);
}

// World nodes are drawn first, far to near; the stable sort keeps tree order where z is equal. UI
// nodes follow in plain tree order, whatever their z.
void Scene::Draw(Renderer& renderer) {
  camera_.SetScreenSize(engine_ ? engine_->ScreenSize() : camera_.ScreenSize());
  worldPlaced_.clear();
  uiPlaced_.clear();
  CollectPlacements(*root_, nullptr);
  // Smaller z is nearer the camera, so it is drawn last.
  std::stable_sort(worldPlaced_.begin(), worldPlaced_.end(),
                   [](const Placement& a, const Placement& b) { return a.position.z > b.position.z; });
  const Rect viewport = camera_.PixelViewport();
  renderer.SetClip(viewport);
  renderer.FillRect(viewport, camera_.background);
  const float ppu = camera_.PixelsPerUnit();
  for (const Placement& placed : worldPlaced_) {
    DrawComponents(*placed.node, renderer, {ScreenRectOf(placed), placed.rotationZ, ppu});
  }
  // Ends the camera's clip, so UI may cover the whole screen.
  renderer.SetClip({});
  for (const Placement& placed : uiPlaced_) {
    const Rect rect = ScreenRectOf(placed);
    const Node& node = *placed.node;
    const float k = node.size.x > 0.0f ? rect.w / (node.size.x * std::fabs(placed.scale.x)) : 1.0f;
    DrawComponents(node, renderer, {rect, placed.rotationZ, k});
  }
  if (renderer.WantsPrefetch()) PrefetchHidden(renderer);
}

// For hidden nodes, which CollectPlacements leaves out, so the figures come from walking up the
// parents.
void Scene::DrawUINode(Node& node, Renderer& renderer) {
  const Rect rect = ScreenRectOf(node);
  const float k = node.size.x > 0.0f ? rect.w / (node.size.x * std::fabs(node.WorldScale().x)) : 1.0f;
  DrawComponents(node, renderer, {rect, node.WorldRotationZ(), k});
}

// Components draw in the order they were attached, later ones over earlier ones.
void Scene::DrawComponents(const Node& node, Renderer& renderer, const DrawContext& context) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    if (const Drawable* d = node.GetComponentAt(i)->AsDrawable()) d->Draw(renderer, context);
  }
}

void Scene::PrefetchHidden(Renderer& renderer) {
  PrefetchRenderer prefetch(renderer);
  PrefetchUnder(*root_, false, prefetch);
}

void Scene::PrefetchUnder(Node& node, bool hidden, Renderer& prefetch) {
  if (node.IsDestroyed()) return;
  // Once a node is hidden, so is everything below it. Visible nodes are only passed through, as
  // Draw has handled them already.
  hidden = hidden || !node.notifiedActive_;
  // Hidden world nodes are mostly templates for clones, drawn elsewhere at other sizes.
  if (hidden && !node.IsUI()) return;
  if (hidden) DrawUINode(node, prefetch);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) PrefetchUnder(*node.Child(i), hidden, prefetch);
}

}  // namespace stall

/*
 * Start gives each drop its own endless routine: hidden for a random wait, then shown at full size
 * and faded out while it grows. Configure records the drops both as nodes and as paths below this
 * one; a clone receives only the paths, and Awake must find its own drops from them before Start.
 */
#include "presentation/RainDropController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/widgets/Sprite.h"

namespace stall {

namespace {

void SetAlpha(Node& drop, float alpha) {
  if (auto* sprite = drop.GetComponent<Sprite>()) sprite->color.a = alpha;
}

float Alpha(const Node& drop) {
  const auto* sprite = drop.GetComponent<Sprite>();
  // A drop without a sprite counts as fully faded, which ends the fade loop at once.
  return sprite ? sprite->color.a : 0.0f;
}

// The path of node below owner ("Drops/Drop1"), or empty when it is not below it.
std::string PathBelow(const Node& owner, const Node& node) {
  std::string path;
  for (const Node* n = &node; n && n != &owner; n = n->Parent()) {
    // Reaching a root without meeting the owner means the node lies elsewhere. The owner itself
    // also gives an empty path, so Configure rejects both.
    if (!n->Parent()) return {};
    path = path.empty() ? n->Name() : n->Name() + "/" + path;
  }
  return path;
}

}  // namespace

void RainDropController::Configure(const LayoutContext& layout) {
  drops = layout.Has("drops") ? layout.NodeList("drops") : std::vector<Node*>{};
  dropPaths_.clear();
  for (Node* drop : drops) {
    const std::string path = PathBelow(*GetNode(), *drop);
    if (path.empty()) layout.Fail("drops", "node " + drop->Path() + " is not inside " + GetNode()->Path());
    if (!drop->GetComponent<Sprite>()) layout.Fail("drops", "node " + drop->Path() + " has no sprite");
    dropPaths_.push_back(path);
  }
}

void RainDropController::Awake() {
  // A component set up by the layout already has its nodes; looking them up again would list each
  // drop twice and start two routines for it.
  if (!drops.empty() || dropPaths_.empty()) return;
  for (const std::string& path : dropPaths_) {
    if (Node* drop = GetNode()->Find(path)) drops.push_back(drop);
    else Log::Warning("RainDropController on " + GetNode()->Path() + ": no drop at " + path);
  }
}

void RainDropController::Start() {
  for (Node* drop : drops) GetNode()->StartRoutine(DropRoutine(drop));
}

Routine RainDropController::DropRoutine(Node* drop) {
  Random& random = GetEngine()->GetRandom();
  for (;;) {
    SetAlpha(*drop, 0.0f);
    co_await WaitSeconds{random.Range(WAIT_MIN, WAIT_MAX)};
    // Reduced motion: the drop does not grow and fades over twice the time.
    const bool calm = GetEngine()->ReducedMotion();
    // Reduced motion is read once per cycle, so a change of the setting takes effect at the drop's
    // next fade.
    const float duration = random.Range(FADE_MIN, FADE_MAX) * (calm ? 2.0f : 1.0f);
    // The share of the fade done per tick. A duration of 20 ticks gives 0.05, so alpha reaches 0
    // after about 20 steps and the scale grows from 1 to about 2.
    const float step = 1.0f / (duration / TICK);
    SetAlpha(*drop, 1.0f);
    drop->scale = {1.0f, 1.0f, 1.0f};
    while (Alpha(*drop) > 0.0f) {
      // The clamp keeps the last step from taking alpha below 0.
      SetAlpha(*drop, std::max(0.0f, Alpha(*drop) - step));
      if (!calm) {
        drop->scale.x += step;
        drop->scale.y += step;
      }
      co_await WaitSeconds{TICK};
    }
  }
}

std::unique_ptr<Component> RainDropController::Clone() const {
  auto copy = std::make_unique<RainDropController>();
  // The node pointers are left out because they refer to the original's drops, which the copy must
  // not animate.
  copy->dropPaths_ = dropPaths_;
  return copy;
}

}  // namespace stall

/*
 * Turns finger taps on this node's sprite into calls of named scene actions. Awake finds the
 * sprite, Update picks the taps out of the input events, and HandleFingerTap tests the position
 * and invokes the actions.
 */
#include "play/SpriteTouch.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/widgets/Sprite.h"

namespace stall {

void SpriteTouch::Configure(const LayoutContext& layout) { onTouchEvent = layout.TextList("onTouchEvent"); }

// The sprite pointer is left out, because it belongs to the original's node; the copy finds its
// own in Awake.
std::unique_ptr<Component> SpriteTouch::Clone() const {
  auto copy = std::make_unique<SpriteTouch>();
  copy->onTouchEvent = onTouchEvent;
  return copy;
}

void SpriteTouch::Awake() { renderer = GetNode()->GetComponent<Sprite>(); }

void SpriteTouch::Update(float /*frameDelta*/) {
  Engine* engine = GetEngine();
  if (!engine) return;
  for (const FingerEvent& finger : engine->GetInput().Events()) {
    if (finger.phase == PointerPhase::Up && finger.tapped) HandleFingerTap(finger.world);
  }
}

void SpriteTouch::HandleFingerTap(Vec2 world) {
  if (!renderer) return;
  const Rect bounds = renderer->GetNode()->WorldBounds();
  // With x 10 and width 20, a tap at 11 can hit, while 10 and 30 miss.
  if (!(bounds.x < world.x && world.x < bounds.x + bounds.w && bounds.y < world.y && world.y < bounds.y + bounds.h)) {
    return;
  }
  Scene* scene = GetScene();
  if (!scene) return;
  for (const std::string& action : onTouchEvent) scene->Actions().Invoke(action);
}

}  // namespace stall

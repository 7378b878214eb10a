/*
 * Walks a node from left to right again and again. Start works out both ends from the camera's
 * view and the sprite's width, then PlayRoutine moves the node in fixed steps, stops it once per
 * crossing and puts it back at the left end.
 */
#include "play/DeliveryPlayer.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/widgets/Sprite.h"

namespace stall {

namespace {

// Half the world width of the first sprite of the subtree; 0 without one.
float HalfSpriteWidth(const Node& node) {
  if (node.GetComponent<Sprite>()) return node.WorldBounds().w * 0.5f;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const float half = HalfSpriteWidth(*node.Child(i));
    if (half > 0.0f) return half;
  }
  return 0.0f;
}

}  // namespace

void DeliveryPlayer::Start() {
  Node* node = GetNode();
  animator = node->GetComponent<Animator>();
  PauseAnimation();
  const float viewWidth = GetScene()->MainCamera().ViewSize().x;
  const float half = HalfSpriteWidth(*node);
  // Half the sprite is added so that it is fully out of view at both ends: a view 16 wide and a
  // sprite 2 wide give x from -9 to 9.
  startPos = {-viewWidth * 0.5f - half, node->position.y, node->position.z};
  endPos = {viewWidth * 0.5f + half, node->position.y, node->position.z};
  node->position = startPos;
  Play();
}

void DeliveryPlayer::Play() { GetNode()->StartRoutine(PlayRoutine()); }

Routine DeliveryPlayer::PlayRoutine() {
  Node* node = GetNode();
  co_await WaitSeconds{FIRST_WAIT};
  while (node->IsActiveInHierarchy()) {
    // x stays beyond waitX for the rest of the crossing, so without waitDone the walker would stop
    // again at every step.
    if (node->position.x > waitX && !waitDone) {
      PauseAnimation();
      co_await WaitSeconds{STOP_TIME};
      waitDone = true;
      ResumeAnimation();
    }
    if (node->position.x < endPos.x) {
      // The speed is per step, not per second: 0.1 every 0.03 s is about 3.3 units a second.
      node->position.x += speed;
      co_await WaitSeconds{STEP_TIME};
    }
    if (!(node->position.x < endPos.x)) {
      node->position = startPos;
      // Allows the stop again on the next crossing, which starts with the animation paused until
      // that stop is over.
      waitDone = false;
      PauseAnimation();
      co_await WaitSeconds{AWAY_TIME};
    }
  }
}

void DeliveryPlayer::PauseAnimation() {
  if (animator) animator->Pause();
}

void DeliveryPlayer::ResumeAnimation() {
  if (animator) animator->Resume();
}

void DeliveryPlayer::Configure(const LayoutContext& layout) { speed = layout.Float("speed", speed); }

std::unique_ptr<Component> DeliveryPlayer::Clone() const {
  auto copy = std::make_unique<DeliveryPlayer>();
  copy->speed = speed;
  // The end points are not copied, since the copy's Start works them out.
  copy->waitX = waitX;
  return copy;
}

}  // namespace stall

// Falling-rain splashes: each drop in turn appears, grows and fades out, on its own random rhythm,
// for as long as the object lives. Touches only its drops' alpha and scale; under reduced motion
// the drops only fade, slower, and keep their size.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Routine.h"

namespace stall {

class Node;

class RainDropController : public Component, public Configurable {
 public:
  static constexpr float WAIT_MIN = 0.3f;
  static constexpr float WAIT_MAX = 0.5f;
  static constexpr float FADE_MIN = 0.3f;
  static constexpr float FADE_MAX = 0.5f;
  static constexpr float TICK = 0.05f;

  // Layout: nodes that each carry a Sprite; paths inside this object's subtree.
  std::vector<Node*> drops;

  void Configure(const LayoutContext& layout) override;
  // Copies find their own drops again by their place below the object.
  void Awake() override;
  // One routine per drop.
  void Start() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  Routine DropRoutine(Node* drop);
  // Paths of the drops below this node, kept for copies.
  std::vector<std::string> dropPaths_;
};

}  // namespace stall

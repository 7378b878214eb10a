// Spins its object about the y axis at 100 degrees per second from the rotation it starts with.
// Owns the object's whole rotation while it runs.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace stall {

class Rotate : public Component {
 public:
  static constexpr float Y_DEGREES_PER_SECOND = 100.0f;

  // Degrees about x, y and z; taken from the object when it starts.
  Vec3 angle;

  void Start() override;
  // Grows the y angle by the frame's share and sets the object's rotation to angle.
  void Update(float frameDelta) override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Rotate>(*this); }
};

}  // namespace stall

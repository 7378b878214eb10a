#include "presentation/RotateForever.h"

#include <cmath>

#include "engine/Node.h"

namespace stall {

void RotateForever::Configure(const LayoutContext& layout) { speed = layout.Float("speed", speed); }

void RotateForever::Update(float frameDelta) {
  Node& node = *GetNode();
  // Kept within one turn so a long session does not lose float precision.
  node.rotation.z = std::fmod(node.rotation.z + speed * frameDelta, 360.0f);
}

}  // namespace stall

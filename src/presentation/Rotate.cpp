#include "presentation/Rotate.h"

#include <cmath>

#include "engine/Node.h"

namespace stall {

void Rotate::Start() { angle = GetNode()->rotation; }

void Rotate::Update(float frameDelta) {
  // Kept within one turn so a long session does not lose float precision.
  angle.y = std::fmod(angle.y + Y_DEGREES_PER_SECOND * frameDelta, 360.0f);
  GetNode()->rotation = angle;
}

}  // namespace stall

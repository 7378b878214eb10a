/*
 * Start moves the node once, using the camera's view width and the node's rendered width at that
 * moment.
 */
#include "presentation/OutsideCameraObject.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace stall {

void OutsideCameraObject::Configure(const LayoutContext& layout) {
  outsideX = layout.Float("outsideX", outsideX);
  outsideY = layout.Float("outsideY", outsideY);
}

void OutsideCameraObject::Start() {
  if (!(outsideX > 0.0f)) return;
  Node& node = *GetNode();
  const float viewWidth = GetScene()->MainCamera().ViewSize().x;
  // With a view of 19.2, a width of 2 and a gap of 0.5, x = 9.6 + 1 + 0.5 = 11.1.
  node.position.x = viewWidth / 2.0f + node.WorldBounds().w / 2.0f + outsideX;
}

}  // namespace stall

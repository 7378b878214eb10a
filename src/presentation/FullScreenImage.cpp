/*
 * Awake compares the node's size with the main camera's view and multiplies the node's existing
 * scale, so a scale set earlier still counts. Later changes to the view are not followed.
 */
#include "presentation/FullScreenImage.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace stall {

void FullScreenImage::Configure(const LayoutContext& layout) { sameRatio = layout.Bool("sameRatio", sameRatio); }

void FullScreenImage::Awake() {
  Node& node = *GetNode();
  const float w = node.size.x;
  const float h = node.size.y;
  if (!(w > 0.0f && h > 0.0f)) {
    Log::Warning("FullScreenImage on " + node.Path() + ": the picture has no size; it keeps its scale");
    return;
  }
  const Vec2 view = GetScene()->MainCamera().ViewSize();
  if (sameRatio) {
    // For a 9.6 x 7.2 picture in a 19.2 x 10.8 view, f = 2, giving 19.2 x 14.4 at an initial scale
    // of 1.
    const float f = view.x >= view.y ? view.x / w : view.y / h;
    node.scale.x *= f;
    node.scale.y *= f;
  } else {
    node.scale.x *= view.x / w;
    node.scale.y *= view.y / h;
  }
}

}  // namespace stall

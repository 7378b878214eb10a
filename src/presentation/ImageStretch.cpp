/*
 * Awake multiplies the node's existing horizontal scale by the ratio of the camera's view width to
 * the width the picture was drawn for.
 */
#include "presentation/ImageStretch.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace stall {

void ImageStretch::Configure(const LayoutContext& layout) {
  stdWidth = layout.Float("stdWidth", stdWidth);
  if (!(stdWidth > 0.0f)) layout.Fail("stdWidth", "must be a view width above 0");
}

void ImageStretch::Awake() {
  if (!(stdWidth > 0.0f)) {
    Log::Warning("ImageStretch on " + GetNode()->Path() + ": stdWidth must be above 0; the picture keeps its scale");
    return;
  }
  // A view 24 units wide with a stdWidth of 19.2 widens the picture by 1.25.
  GetNode()->scale.x *= GetScene()->MainCamera().ViewSize().x / stdWidth;
}

}  // namespace stall

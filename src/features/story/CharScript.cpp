/*
 * Reads a story line's window type, face and text from the layout and copies them on Clone.
 */
#include "features/story/CharScript.h"

#include <string>

namespace stall {

void CharScript::Configure(const LayoutContext& layout) {
  const std::string type = layout.Text("windowType", "CharWindow");
  // Names must match exactly; "charwindow" ends in Fail.
  if (type == "CharWindow") {
    windowType = WindowType::CharWindow;
  } else if (type == "InfoWindow") {
    windowType = WindowType::InfoWindow;
  } else if (type == "ErrorWindow") {
    windowType = WindowType::ErrorWindow;
  } else {
    layout.Fail("windowType", "unknown window type \"" + type + "\" (use CharWindow, InfoWindow or ErrorWindow)");
  }
  faceSprite = layout.Text("faceSprite");
  script = layout.Text("script");
}

std::unique_ptr<Component> CharScript::Clone() const {
  // A field added to the class must be copied here too, or clones keep its default.
  auto copy = std::make_unique<CharScript>();
  copy->windowType = windowType;
  copy->faceSprite = faceSprite;
  copy->script = script;
  return copy;
}

}  // namespace stall

// Small scene-building helpers for the window tests: nodes with the engine's widgets, and layout
// settings handed to a component's Configure exactly as the layout builder would.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/LayoutContext.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"

namespace stall::testing {

inline Node& Child(Node& parent, const std::string& name, bool active = true) {
  Node* node = parent.CreateChild(name);
  node->SetActive(active);
  return *node;
}

inline Label& LabelAt(Node& parent, const std::string& name) { return *Child(parent, name).AddComponent<Label>(); }
inline Button& ButtonAt(Node& parent, const std::string& name) { return *Child(parent, name).AddComponent<Button>(); }
inline Image& ImageAt(Node& parent, const std::string& name) { return *Child(parent, name).AddComponent<Image>(); }
inline Slider& SliderAt(Node& parent, const std::string& name) { return *Child(parent, name).AddComponent<Slider>(); }

// Runs Configure with the settings a layout entry would hold; paths are from the scene root.
inline void ConfigureFrom(Configurable& component, Node& root, Node& owner, const nlohmann::json& settings) {
  LayoutContext layout(settings, root, owner, "UiTest");
  component.Configure(layout);
}

}  // namespace stall::testing

// One character line placed directly in the layout: a face picture and the line's text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class CharScript : public Component, public Configurable {
 public:
  // Which window the line was written for; a marker only, the players do not read it.
  enum class WindowType : std::int32_t { CharWindow = 0, InfoWindow = 1, ErrorWindow = 2 };

  WindowType windowType = WindowType::CharWindow;
  std::string faceSprite;
  std::string script;

  // Keys: windowType ("CharWindow", "InfoWindow", "ErrorWindow"), faceSprite, script.
  void Configure(const LayoutContext& layout) override;
  std::unique_ptr<Component> Clone() const override;
};

}  // namespace stall

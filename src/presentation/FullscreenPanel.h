// Keeps a user-interface aspect-ratio fitter at the screen's own shape, every frame, so the
// panel fills the screen. Changes only the fitter's aspect ratio.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/AspectFitter.h"
#include "engine/widgets/NodeLink.h"

namespace stall {

class FullscreenPanel : public Component, public Configurable {
 public:
  // The fitter to drive (layout); the one on this node when not set.
  AspectFitter* fit = nullptr;

  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  // Sets the fitter's aspect ratio to screen width / screen height.
  void Update(float frameDelta) override;

  std::unique_ptr<Component> Clone() const override;

 private:
  NodeLink fitLink_;
};

}  // namespace stall

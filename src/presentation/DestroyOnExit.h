// Destroys its animated object when the object's Animator leaves the state that carries this
// behaviour (floating effects remove themselves this way). Needs an Animator on the same node.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class Animator;

class DestroyOnExit : public Component, public Configurable {
 public:
  // The state that carries it (layout); with none set nothing is ever destroyed.
  std::string stateName;

  DestroyOnExit() = default;
  explicit DestroyOnExit(std::string state) : stateName(std::move(state)) {}

  void Configure(const LayoutContext& layout) override;
  // Listens to the Animator on its node.
  void Awake() override;
  void OnDestroy() override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<DestroyOnExit>(stateName); }

 private:
  void HandleStateExit(const std::string& state);
  Animator* animator_ = nullptr;
};

}  // namespace stall

// The last stage's scenery: buff employees, the foods on the counter, the total-bunsik sign.
// Must not change counters: it shows the mission records as they are.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;

class Stage06SceneryController : public Component, public Configurable {
 public:
  GameController* gameController = nullptr;

  void Init(GameController* gameController);
  // RefreshEmpCharacters, RefreshFoods, RefreshTotalBunsik, in this order.
  void Refresh();
  void RefreshEmpCharacters();
  void RefreshFoods();
  void RefreshTotalBunsik();

  // No settings yet.
  void Configure(const LayoutContext& layout) override;
};

}  // namespace stall

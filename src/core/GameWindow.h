// A game window as core sees it: started once per game scene with the controller, then opened and
// closed. Everything else it shows follows GameController::changed, so core needs no window's class.
#pragma once

namespace stall {

class GameController;

class GameWindow {
 public:
  virtual ~GameWindow() = default;
  virtual void Init(GameController* gameController) = 0;
  virtual void OpenWindow() = 0;
  virtual void CloseWindow() = 0;
};

}  // namespace stall

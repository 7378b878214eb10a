// A small game scene built in code for the touch, clicker and booster tests: a GameController on
// stage 1 without attacks (1 won a tap, no gems), the touch layer, the clicker, the booster with
// its timer and button box, and one user-interface button in the top-left corner.
#pragma once

#include <memory>

#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/store/MemoryStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "play/BoosterController.h"
#include "play/FingerClicker.h"
#include "play/FingerTouchController.h"
#include "save/GameDB.h"
#include "support/TestEngine.h"

namespace stall::testing {

class PlayTestScene {
 public:
  // Screen points: the playfield's centre, another playfield point, and the button.
  static constexpr Vec2 kPlayfield{960.0f, 540.0f};
  static constexpr Vec2 kPlayfield2{1400.0f, 700.0f};
  static constexpr Vec2 kButton{260.0f, 140.0f};

  // uptime: seconds on the frame clock before the scene loads.
  explicit PlayTestScene(float uptime = 0.0f)
      : t_([this](Scene& scene) { Build(scene); }, STALL_ASSET_DIR, uptime) {
    GameDB::GetInstance().UseStore(&store_);
    gc->gameDB = &GameDB::GetInstance();
    gc->stageId = 1;
    gc->stageInfo.clickCost = 1;
    auto level = std::make_shared<PlayerLevelInfo>();
    level->buff = 100;
    gc->playerLevelInfos = {level};
    gc->gemLevelInfos = {std::make_shared<GemLevelInfo>()};
    gc->isClickerMode = true;
    gc->isAutoClickEnabled = true;
    gc->fingerClicker = clicker;
    gc->gameTimer = gameTimer;
    gc->boosterTimer = boosterTimer;
    gc->boosterController = booster;
    clicker->Init(gc);
    booster->Init(gc, boosterTimer);
  }
  ~PlayTestScene() { GameDB::GetInstance().UseStore(nullptr); }

  TestEngine& t() { return t_; }
  HeadlessDriver& driver() { return t_.driver(); }
  double Now() { return t_.engine().Clock().time; }

  GameController* gc = nullptr;
  FingerTouchController* touch = nullptr;
  FingerClicker* clicker = nullptr;
  BoosterController* booster = nullptr;
  GameTimer* gameTimer = nullptr;
  GameTimer* boosterTimer = nullptr;
  Button* button = nullptr;
  int buttonClicks = 0;

 private:
  void Build(Scene& scene) {
    Node& root = scene.Root();
    // The clicker comes before the touch layer on purpose: touches must still reach it first.
    clicker = root.CreateChild("FingerClicker")->AddComponent<FingerClicker>();
    gc = root.CreateChild("GameController")->AddComponent<GameController>();
    touch = root.CreateChild("FingerTouchController")->AddComponent<FingerTouchController>();
    gameTimer = root.CreateChild("GameTimer")->AddComponent<GameTimer>();
    boosterTimer = root.CreateChild("BoosterTimer")->AddComponent<GameTimer>();
    Node* boosterNode = root.CreateChild("Booster");
    booster = boosterNode->AddComponent<BoosterController>();
    booster->boosterButtonBox = boosterNode->CreateChild("ButtonBox");
    booster->boosterLabel = booster->boosterButtonBox->CreateChild("Count")->AddComponent<Label>();

    Node* buttonNode = root.CreateChild("OptionButton");
    buttonNode->SetUI(true);
    buttonNode->position = {-700.0f, 400.0f, 0.0f};
    buttonNode->size = {200.0f, 100.0f};
    button = buttonNode->AddComponent<Button>();
    button->onClick.Add(Event<>::Listener::Bind<&PlayTestScene::CountButtonClick>(this));
  }
  void CountButtonClick() { ++buttonClicks; }

  MemoryStore store_;
  TestEngine t_;
};

}  // namespace stall::testing

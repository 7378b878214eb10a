// What the player hears of a booster, on the samples the engine's mixer renders for the real game
// scene: the tune plays while the booster runs and stops with it, and the start (the drink, the tune
// and a run of taps over each other) never goes past full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "engine/audio/Mixer.h"
#include "play/BoosterController.h"
#include "support/ListenedGame.h"

namespace stall {
namespace {

class BoosterSoundTest : public testing::ListenedGame {
 protected:
  void SetUp() override {
    ListenedGame::SetUp();
    engine_.LoadScene("StartScene");
    Frames(3);
    Invoke("startSceneController.OnStartButtonClick");
    Frames(20);
    ASSERT_NE(GameController::GetInstance(), nullptr) << engine_.LastError();
  }
};

TEST_F(BoosterSoundTest, TheTuneStopsWithTheBoosterAndTheMixStaysUnderFullScale) {
  Frames(60);
  const Heard before = Frames(60);
  GameController& game = *GameController::GetInstance();
  engine_.CurrentScene()->Actions().Invoke("gameController.HandleBoosterClick");
  ASSERT_TRUE(game.boosterController->IsBoosterRunning());
  const Heard start = Frames(120);  // the drink, then the tune over the taps
  int frames = 0;
  Heard during;
  while (game.boosterController->IsBoosterRunning() && frames < 60 * 15) {
    const Heard second = Frames(60);
    during.peak = std::max(during.peak, second.peak);
    during.rms = std::max(during.rms, second.rms);
    frames += 60;
  }
  ASSERT_FALSE(game.boosterController->IsBoosterRunning()) << "the booster never ended";
  Frames(30);
  const Heard after = Frames(15 * 60);
  ::testing::Test::RecordProperty("rms_during", std::to_string(during.rms));
  EXPECT_LE(start.peak, Mixer::kCeiling) << "the booster's start";
  EXPECT_LE(during.peak, Mixer::kCeiling);
  EXPECT_GT(during.rms, 0.02f) << "the tune is heard while the booster runs";
  EXPECT_LE(after.rms, before.rms + 1e-4f) << "15 s after the booster something of it still plays";
  EXPECT_LT(after.rms, during.rms * 0.1f);
}

}  // namespace
}  // namespace stall

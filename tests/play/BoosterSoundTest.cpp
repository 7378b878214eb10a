// What the player hears of a booster, on the samples the engine's mixer renders for the real game
// scene: the tune plays while the booster runs and stops with it, and the start (the drink, the tune
// and a run of taps over each other) never goes past full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Resources.h"
#include "engine/audio/Mixer.h"
#include "engine/store/MemoryStore.h"
#include "platform/headless/HeadlessRenderer.h"
#include "play/BoosterController.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

namespace stall {
namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerTick = kRate / 60;

class BoosterSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameDB::GetInstance().UseStore(&store_);
    store_.SetBool("is_char_script_done_st01_start", true);
    store_.SetBool("is_short_cut_done_start", true);
    store_.SetInt("booster_count", 3);
    RegisterGameComponents(registry_);
    RegisterGameScenes(engine_, registry_, GameOptions{});
    engine_.LoadScene("StartScene");
    Frames(3);
    engine_.CurrentScene()->Actions().Invoke("startSceneController.OnStartButtonClick");
    Frames(20);
    ASSERT_NE(GameController::GetInstance(), nullptr) << engine_.LastError();
  }
  void TearDown() override { GameDB::GetInstance().UseStore(nullptr); }

  // Frames of 1/60 s, each followed by its 1/60 s of sound; returns the peak and the RMS heard.
  struct Heard {
    float peak = 0.0f;
    float rms = 0.0f;
  };
  Heard Frames(int count) {
    double sum = 0.0;
    Heard heard;
    for (int i = 0; i < count; ++i) {
      adverts_.Tick();
      engine_.Tick(1.0f / 60.0f);
      mixer_.Render(buffer_.data(), kFramesPerTick);
      for (float s : buffer_) {
        heard.peak = std::max(heard.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
      }
    }
    if (count > 0) heard.rms = static_cast<float>(std::sqrt(sum / (static_cast<double>(count) * kFramesPerTick)));
    return heard;
  }

  Resources resources_{STALL_ASSET_DIR};
  MemoryStore store_;
  LocalAdvertService adverts_;
  Mixer mixer_{kRate, 1};
  HeadlessRenderer renderer_;
  ComponentRegistry registry_;
  Engine engine_{EngineServices{&resources_, &renderer_, &mixer_, &store_, &adverts_, nullptr}, 1};
  std::vector<float> buffer_ = std::vector<float>(kFramesPerTick);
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

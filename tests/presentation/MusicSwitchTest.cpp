// The music switch on the samples the engine's mixer renders for the real scenes: off, the title's
// tune and the booster's tune are silent while the booster's drink and its taps (effects) are heard
// as before; the switch is kept in the save and the sound switch keeps meaning every sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameController.h"
#include "core/PlayerOptions.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Resources.h"
#include "engine/audio/Mixer.h"
#include "engine/store/MemoryStore.h"
#include "platform/headless/HeadlessRenderer.h"
#include "play/BoosterController.h"
#include "presentation/SoundPlayer.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

namespace stall {
namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerTick = kRate / 60;

// The RMS of the mix over each part of a run from the title through a whole booster.
struct Heard {
  float title = 0.0f;
  float drink = 0.0f;  // the booster's first 0.6 s: its drink sound, before the tune comes in
  float tune = 0.0f;   // 1.6 s to 5.6 s into the booster: its tune over its taps' clicks
};

class MusicSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameDB::GetInstance().UseStore(&store_);
    store_.SetBool("is_char_script_done_st01_start", true);
    store_.SetBool("is_short_cut_done_start", true);
    store_.SetInt("booster_count", 3);
    RegisterGameComponents(registry_);
    RegisterGameScenes(engine_, registry_, GameOptions{});
  }
  void TearDown() override {
    SoundPlayer::SetMusicOn(true);
    GameDB::GetInstance().UseStore(nullptr);
  }

  float Rms(int frames) {
    double sum = 0.0;
    for (int i = 0; i < frames; ++i) {
      adverts_.Tick();
      engine_.Tick(1.0f / 60.0f);
      mixer_.Render(buffer_.data(), kFramesPerTick);
      for (float s : buffer_) sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(std::sqrt(sum / (static_cast<double>(frames) * kFramesPerTick)));
  }

  void Invoke(const char* action) { engine_.CurrentScene()->Actions().Invoke(action); }

  // The title for a second, the stage, then `beforeBooster` in the option window, then a booster.
  Heard Run(const std::vector<const char*>& beforeBooster) {
    Heard heard;
    engine_.LoadScene("StartScene");
    Rms(3);
    heard.title = Rms(60);
    Invoke("startSceneController.OnStartButtonClick");
    Rms(80);
    EXPECT_NE(GameController::GetInstance(), nullptr) << engine_.LastError();
    for (const char* action : beforeBooster) Invoke(action);
    Invoke("gameController.HandleBoosterClick");
    EXPECT_TRUE(GameController::GetInstance()->boosterController->IsBoosterRunning());
    heard.drink = Rms(36);
    Rms(60);
    heard.tune = Rms(240);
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

TEST_F(MusicSwitchTest, MusicOnEverythingIsHeard) {
  const Heard heard = Run({});
  ::testing::Test::RecordProperty("title", std::to_string(heard.title));
  ::testing::Test::RecordProperty("drink", std::to_string(heard.drink));
  ::testing::Test::RecordProperty("tune", std::to_string(heard.tune));
  EXPECT_GT(heard.title, 0.01f) << "the title's tune";
  EXPECT_GT(heard.drink, 0.01f) << "the drink";
  EXPECT_GT(heard.tune, 0.01f) << "the booster's tune";
}

TEST_F(MusicSwitchTest, MusicOffSilencesTheTunesButNotTheEffects) {
  const Heard on = Run({});
  const Heard off = Run({"optionWindow.OpenWindow", "optionWindow.OnMusicButtonClick", "optionWindow.CloseWindow"});
  EXPECT_TRUE(store_.GetBool(PlayerOptions::DBKEY_IS_MUSIC_OFF)) << "the switch is kept in the save";
  EXPECT_LT(off.tune, on.tune * 0.9f) << "the booster's tune with the music off";
  EXPECT_GT(off.tune, 0.01f) << "the booster's taps are effects and still click";
  EXPECT_NEAR(off.drink, on.drink, on.drink * 0.05f) << "the drink is an effect and sounds as before";
  // The next start takes the switch from the save: the title is quiet from its first frame.
  const Heard again = Run({});
  EXPECT_LT(again.title, 1e-4f) << "the title's tune after a new start with the music off";
  EXPECT_NEAR(again.drink, on.drink, on.drink * 0.05f);
  EXPECT_NEAR(again.tune, off.tune, off.tune * 0.05f) << "the taps alone, as in the run before";
  // On again in the middle of a booster: the tune comes back where it is, without a restart.
  Invoke("optionWindow.OnMusicButtonClick");
  EXPECT_FALSE(store_.GetBool(PlayerOptions::DBKEY_IS_MUSIC_OFF));
  EXPECT_GT(Rms(60), off.tune * 1.1f) << "the tune over the taps again";
}

TEST_F(MusicSwitchTest, TheSoundSwitchStillSilencesEverySound) {
  const Heard off = Run({"optionWindow.OnSoundButtonClick"});
  EXPECT_LT(off.drink, 1e-4f);
  EXPECT_LT(off.tune, 1e-4f);
  EXPECT_FALSE(store_.Has(PlayerOptions::DBKEY_IS_MUSIC_OFF)) << "the sound switch has no key of its own";
}

}  // namespace
}  // namespace stall

// The music switch on the samples the engine's mixer renders for the real scenes: off, the title's
// tune and the booster's tune are silent while the booster's drink and its taps (effects) are heard
// as before; the switch is kept in the save and the sound switch keeps meaning every sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/PlayerOptions.h"
#include "play/BoosterController.h"
#include "core/SoundPlayer.h"
#include "support/ListenedGame.h"

namespace stall {
namespace {

class MusicSwitchTest : public testing::ListenedGame {
 protected:
  // The RMS of the mix over each part of a run from the title through a whole booster.
  struct Heard {
    float title = 0.0f;
    float drink = 0.0f;  // the booster's first 0.6 s: its drink sound, before the tune comes in
    float tune = 0.0f;   // 1.6 s to 5.6 s into the booster: its tune over its taps' clicks
  };

  void TearDown() override {
    SoundPlayer::SetMusicOn(true);
    ListenedGame::TearDown();
  }

  float Rms(int frames) { return Frames(frames).rms; }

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

/*
 * Checks how sound players follow two shared volumes, one for effects and one for background
 * music. The volumes and their change events are static, while each player holds a source and the
 * mode it was last started in; a volume change reaches enabled players through the events, and
 * each applies the one for its mode. Tests place players through Rig, move time on with Advance
 * and read the result from the source or the silent output. Because the static state outlives a
 * test, SoundPlayer::Init runs before and after each one.
 */
#include "core/SoundPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/NullAudioOutput.h"

namespace stall {
namespace {

// One player on a real source and a silent output, as the layout would place it.
struct Rig {
  // The source gets its output and clip before the player is enabled. The player keeps a plain
  // pointer to the source, so the two must live together.
  explicit Rig(NullAudioOutput& output) {
    source.SetOutput(&output);
    source.SetClip(std::make_shared<const AudioClip>("clip", 100, std::vector<float>(100)));  // 1 s
    player.audioSource = &source;
    player.OnEnable();
  }
  // Runs while both members still exist, so the handlers leave the static events before the player
  // and its source are destroyed.
  ~Rig() { player.OnDisable(); }
  AudioSource source;
  SoundPlayer player;
};

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundPlayer::Init();
    // A handler still registered here would receive the volume changes of this test and spoil the
    // counts checked below.
    ASSERT_EQ(SoundPlayer::OnEffectVolumeChanged.Count(), 0u);
    ASSERT_EQ(SoundPlayer::OnBackgroundVolumeChanged.Count(), 0u);
  }
  void TearDown() override { SoundPlayer::Init(); }

  static void SoundOn(bool on) {
    SoundPlayer::SetEffectSoundVolume(on ? 1.0f : 0.0f);
    SoundPlayer::SetBackgroundMusicVolume(on ? 1.0f : 0.0f);
  }

  // Sources point to this output, so it has to outlive them; rigs are locals of the test body and
  // are gone before the fixture is.
  NullAudioOutput output;
};

TEST_F(SoundPlayerTest, EffectPlaysSilentlyWhileSoundIsOffAndAudiblyOnceOn) {
  Rig rig(output);
  SoundOn(false);
  rig.player.PlayEffectSound();
  // Switched off means volume 0, not stopped: the clip keeps running, so switching on can make it
  // audible partway through.
  EXPECT_TRUE(rig.source.IsPlaying());
  EXPECT_EQ(rig.source.Volume(), 0.0f);
  SoundOn(true);
  EXPECT_EQ(rig.source.Volume(), 1.0f) << "an enabled effect player follows at once";
  rig.player.PlayEffectSound();
  // Plays are numbered from 1, so PlayCount() names the latest one.
  EXPECT_EQ(output.VolumeOf(output.PlayCount()), 1.0f);
}

TEST_F(SoundPlayerTest, EffectPlayedTwiceRestartsFromItsBeginning) {
  Rig rig(output);
  rig.player.PlayEffectSound();
  output.Advance(0.6f);
  rig.player.PlayEffectSound();
  // The second start replaces the first, so one play is running and not two on top of each other.
  EXPECT_EQ(output.PlayingCount(), 1u);
  EXPECT_EQ(output.PositionOf(output.PlayCount()), 0.0);
  output.Advance(0.6f);
  EXPECT_TRUE(rig.source.IsPlaying()) << "1.2 s after the first start, 0.6 s into the restart";
}

TEST_F(SoundPlayerTest, EachModeFollowsOnlyItsOwnVolume) {
  Rig effect(output);
  Rig music(output);
  effect.player.PlayEffectSound();
  music.player.PlayBackgroundSound();
  EXPECT_EQ(effect.player.soundMode, SoundPlayer::SoundMode::EFFECT);
  EXPECT_EQ(music.player.soundMode, SoundPlayer::SoundMode::BACKGROUND);

  SoundPlayer::SetEffectSoundVolume(0.25f);
  EXPECT_EQ(effect.source.Volume(), 0.25f);
  EXPECT_EQ(music.source.Volume(), 1.0f);
  SoundPlayer::SetBackgroundMusicVolume(0.5f);
  EXPECT_EQ(effect.source.Volume(), 0.25f);
  EXPECT_EQ(music.source.Volume(), 0.5f);

  // The mode is how the player was last started.
  effect.player.PlayBackgroundSound();
  // Starting the same player as music makes it take the background volume of 0.5 at once, and
  // later effect changes pass it by.
  EXPECT_EQ(effect.source.Volume(), 0.5f);
  SoundPlayer::SetEffectSoundVolume(0.75f);
  EXPECT_EQ(effect.source.Volume(), 0.5f);
}

TEST_F(SoundPlayerTest, MusicStartedWhileOffBecomesAudibleWithoutRestarting) {
  Rig music(output);
  music.source.SetLoop(true);
  SoundOn(false);
  music.player.PlayBackgroundSound();
  output.Advance(0.4f);
  SoundOn(true);
  // Still one play, and at 0.4 s: the volume was changed on the running sound without starting it
  // again.
  EXPECT_EQ(output.PlayCount(), 1u);
  EXPECT_EQ(output.VolumeOf(1), 1.0f);
  EXPECT_NEAR(output.PositionOf(1), 0.4, 1e-6);
}

TEST_F(SoundPlayerTest, SoundSwitchedOffIsOnAgainAfterTheNextSceneStart) {
  {
    // The block ends the old player before Init, in the order of a scene change.
    Rig oldScene(output);
    SoundOn(false);
  }
  SoundPlayer::Init();
  EXPECT_EQ(SoundPlayer::EffectSoundVolume(), 1.0f);
  EXPECT_EQ(SoundPlayer::BackgroundSoundVolume(), 1.0f);
  Rig newScene(output);
  newScene.player.PlayEffectSound();
  EXPECT_EQ(newScene.source.Volume(), 1.0f);
  newScene.player.PlayBackgroundSound();
  EXPECT_EQ(newScene.source.Volume(), 1.0f);
}

TEST_F(SoundPlayerTest, OnlyEnabledPlayersFollowAndEachRegistersOnce) {
  Rig rig(output);
  rig.player.OnEnable();  // a second enable must not add a second pair of handlers
  EXPECT_EQ(SoundPlayer::OnEffectVolumeChanged.Count(), 1u);
  EXPECT_EQ(SoundPlayer::OnBackgroundVolumeChanged.Count(), 1u);
  rig.player.PlayEffectSound();
  rig.player.OnDisable();
  EXPECT_EQ(SoundPlayer::OnEffectVolumeChanged.Count(), 0u);
  SoundPlayer::SetEffectSoundVolume(0.0f);
  // A disabled player misses the change to 0 and keeps its 1.0; enabled again, it follows the next
  // one.
  EXPECT_EQ(rig.source.Volume(), 1.0f);
  rig.player.OnEnable();
  SoundPlayer::SetEffectSoundVolume(0.5f);
  EXPECT_EQ(rig.source.Volume(), 0.5f);
}

TEST_F(SoundPlayerTest, VolumesAreStoredWithoutPlayersAndClampedToTheRange) {
  struct Case {
    float set;
    float stored;
  };
  // Values outside 0 to 1 are cut to the nearer end: 1.5 is stored as 1 and -0.5 as 0.
  for (const Case& c : {Case{0.3f, 0.3f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}}) {
    SoundPlayer::SetEffectSoundVolume(c.set);
    SoundPlayer::SetBackgroundMusicVolume(c.set);
    EXPECT_EQ(SoundPlayer::EffectSoundVolume(), c.stored);
    EXPECT_EQ(SoundPlayer::BackgroundSoundVolume(), c.stored);
  }
}

TEST_F(SoundPlayerTest, PlayerWithoutSourceIsSilentAndSafe) {
  // audioSource is left unset. The mode is still recorded, but nothing reaches the output.
  SoundPlayer player;
  player.OnEnable();
  player.PlayBackgroundSound();
  EXPECT_EQ(player.soundMode, SoundPlayer::SoundMode::BACKGROUND);
  SoundOn(false);
  player.Stop();
  player.PlayEffectSound();
  EXPECT_EQ(player.soundMode, SoundPlayer::SoundMode::EFFECT);
  player.OnDisable();
  EXPECT_EQ(output.PlayCount(), 0u);
}

TEST_F(SoundPlayerTest, StopAndDestroyLeaveNothingBehind) {
  {
    Rig rig(output);
    rig.player.PlayBackgroundSound();
    rig.player.Stop();
    EXPECT_FALSE(rig.source.IsPlaying());
    // This player is destroyed without OnDisable, so its destructor has to remove the handlers;
    // otherwise the static events would go on calling a dead object.
    auto dropped = std::make_unique<SoundPlayer>();
    dropped->OnEnable();
    EXPECT_EQ(SoundPlayer::OnEffectVolumeChanged.Count(), 2u);
  }  // the dropped player was never disabled
  EXPECT_EQ(SoundPlayer::OnEffectVolumeChanged.Count(), 0u);
  EXPECT_EQ(SoundPlayer::OnBackgroundVolumeChanged.Count(), 0u);
  SoundOn(false);  // must not reach a destroyed player
}

}  // namespace
}  // namespace stall

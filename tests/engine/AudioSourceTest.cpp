/*
 * Drives a NullAudioOutput by hand to check voice timing and the AudioSource built on it. Play
 * hands a clip to the output and yields a voice id, Advance moves the output's clock, and the
 * queries then tell what still plays, so no test waits for real time. The first two tests use the
 * output alone; the fixture joins one source to one output for restart, volume, looping, cloning
 * and switching outputs. An output has to stay alive while a source points at it.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/NullAudioOutput.h"

namespace stall {
namespace {

// A clip of the given length in seconds at 100 samples a second.
std::shared_ptr<const AudioClip> ClipOf(float seconds) {
  // Only the sample count matters: 1.0 gives 100 zero samples, one second at this rate.
  return std::make_shared<const AudioClip>("clip", 100, std::vector<float>(static_cast<std::size_t>(seconds * 100)));
}

TEST(NullAudioOutput, VoicePlaysForTheClipLengthOnTheToldClock) {
  NullAudioOutput output;
  const VoiceId once = output.Play(ClipOf(1.0f), 0.5f, false);
  const VoiceId looped = output.Play(ClipOf(1.0f), 0.25f, true);
  ASSERT_NE(once, kNoVoice);
  EXPECT_NE(once, looped);
  output.Advance(0.75f);
  EXPECT_TRUE(output.IsPlaying(once));
  EXPECT_DOUBLE_EQ(output.PositionOf(once), 0.75);
  // 0.75 + 0.25 lands exactly on the clip's length, and a voice at its end already counts as
  // ended.
  output.Advance(0.25f);
  EXPECT_FALSE(output.IsPlaying(once));
  EXPECT_LT(output.VolumeOf(once), 0.0f);
  // The looped voice has now run 0.75 + 0.25 + 100.5 = 101.5 seconds, so it is half a second into
  // another pass.
  output.Advance(100.5f);
  EXPECT_TRUE(output.IsPlaying(looped));
  EXPECT_NEAR(output.PositionOf(looped), 0.5, 1e-9);
  output.Stop(looped);
  EXPECT_FALSE(output.IsPlaying(looped));
  EXPECT_EQ(output.PlayingCount(), 0u);
  // Counts voices ever started, so neither ending nor Stop lowers it.
  EXPECT_EQ(output.PlayCount(), 2u);
}

TEST(NullAudioOutput, UnknownOrEndedVoicesAndBadInputAreIgnored) {
  NullAudioOutput output;
  EXPECT_EQ(output.Play(nullptr, 1.0f, false), kNoVoice);
  output.Stop(kNoVoice);
  output.Stop(12345);
  output.SetVolume(12345, 1.0f);
  EXPECT_FALSE(output.IsPlaying(kNoVoice));
  const VoiceId id = output.Play(ClipOf(1.0f), 1.0f, false);
  output.Advance(std::numeric_limits<float>::quiet_NaN());
  output.Advance(-5.0f);
  EXPECT_DOUBLE_EQ(output.PositionOf(id), 0.0);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    source.SetOutput(&output);
    source.SetClip(ClipOf(2.0f));
  }
  // Declared before source and so destroyed after it, which lets the source's destructor stop its
  // voice on a live output.
  NullAudioOutput output;
  AudioSource source;
};

TEST_F(AudioSourceTest, PlayStartsFromTheBeginningAndEndsThePreviousVoice) {
  source.SetVolume(0.5f);
  source.Play();
  output.Advance(1.5f);
  source.Play();
  EXPECT_EQ(output.PlayingCount(), 1u) << "one source, one voice";
  EXPECT_TRUE(source.IsPlaying());
  // The clock has moved three seconds in all, past the two-second clip, but the second voice has
  // used only 1.5 of them.
  output.Advance(1.5f);
  EXPECT_TRUE(source.IsPlaying()) << "the restart counts from its own start";
  output.Advance(0.5f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.ClipLength(), 2.0f);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndFollowedByThePlayingVoice) {
  source.Play();
  struct Case {
    float set;
    float expected;
  };
  for (const Case& c : {Case{0.25f, 0.25f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    source.SetVolume(c.set);
    EXPECT_EQ(source.Volume(), c.expected) << c.set;
    // One voice was started, so PlayCount is 1 and doubles as its id; numbering voices in another
    // way would break this lookup.
    EXPECT_EQ(output.VolumeOf(output.PlayCount()), c.expected) << c.set;
  }
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedOrDisabled) {
  source.SetLoop(true);
  source.Play();
  output.Advance(60.0f);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  source.OnDisable();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(output.PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, SilentWithoutOutputOrClip) {
  AudioSource bare;
  bare.SetClip(ClipOf(1.0f));
  bare.Play();
  EXPECT_FALSE(bare.IsPlaying());
  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.ClipLength(), 0.0f);
  EXPECT_EQ(output.PlayCount(), 0u);
}

TEST_F(AudioSourceTest, ChangingOutputOrDestroyingStopsTheVoice) {
  NullAudioOutput other;
  source.SetLoop(true);
  source.Play();
  source.SetOutput(&other);
  EXPECT_EQ(output.PlayingCount(), 0u);
  source.Play();
  EXPECT_EQ(other.PlayingCount(), 1u);
  {
    // Leaving the block destroys this source, which has to stop its voice and bring the count from
    // 2 back to 1.
    AudioSource temporary;
    temporary.SetOutput(&other);
    temporary.SetClip(ClipOf(1.0f));
    temporary.Play();
    EXPECT_EQ(other.PlayingCount(), 2u);
  }
  EXPECT_EQ(other.PlayingCount(), 1u);
  source.SetOutput(nullptr);  // before `other` goes; an output must outlive its sources
  EXPECT_EQ(other.PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, CloneCopiesSettingsButNotTheVoice) {
  source.SetVolume(0.3f);
  source.SetLoop(true);
  source.Play();
  const auto copy = source.Clone();
  auto* clone = dynamic_cast<AudioSource*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Output(), &output);
  EXPECT_EQ(clone->Clip(), source.Clip());
  EXPECT_EQ(clone->Volume(), 0.3f);
  EXPECT_TRUE(clone->Loop());
  EXPECT_FALSE(clone->IsPlaying());
  clone->Stop();
  EXPECT_TRUE(source.IsPlaying()) << "stopping the clone leaves the original's voice alone";
}

}  // namespace
}  // namespace stall

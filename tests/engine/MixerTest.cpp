// The engine's mixer on rendered samples: voices play as their clips at their volumes, end, loop,
// stop and pause; however many sound at once, no sample passes the limiter's ceiling, and the gain
// comes back once the pile is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"

namespace stall {
namespace {

// Both the output rate of the mixers and the default rate of clips, so a clip made without a rate
// needs no resampling.
constexpr int kRate = 44100;

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int rate = kRate) {
  return std::make_shared<const AudioClip>("test", rate, std::move(samples));
}

// A full-scale square wave: the loudest a clip can be.
std::shared_ptr<const AudioClip> Square(float seconds, float hz) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The remainder is the position within one period: the first half gives 1, the second -1. At
    // 110 Hz a period is about 401 samples.
    samples[i] = std::fmod(static_cast<float>(i) * hz / kRate, 1.0f) < 0.5f ? 1.0f : -1.0f;
  }
  return Clip(std::move(samples));
}

std::vector<float> Render(Mixer& mixer, float seconds) {
  // The length is cut to whole frames before it is multiplied by the channels, so the buffer never
  // ends inside a frame. Samples of one frame lie side by side.
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * mixer.Channels());
  mixer.Render(out.data(), static_cast<int>(out.size()) / mixer.Channels());
  return out;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(Mixer, AVoicePlaysItsClipAtItsVolumeOnEveryChannelResampledToTheOutput) {
  Mixer mixer(kRate, 2);
  // A quiet ramp at half the output's rate: every other output frame falls between two of its samples.
  mixer.Play(Clip({0.0f, 0.2f, 0.4f, 0.6f}, kRate / 2), 0.5f, false);
  const std::vector<float> out = Render(mixer, 10.0f / kRate);
  // Each output frame moves half a clip sample, and the volume halves the result. Frame 1 is
  // midway between 0 and 0.2, so 0.1 * 0.5 = 0.05. Frame 7 lies between the last sample and
  // silence: 0.3 * 0.5 = 0.15.
  const std::vector<float> expected = {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.15f, 0.0f, 0.0f};
  for (std::size_t f = 0; f < expected.size(); ++f) {
    EXPECT_NEAR(out[f * 2], expected[f], 1e-6f) << "frame " << f;
    EXPECT_EQ(out[f * 2 + 1], out[f * 2]) << "frame " << f;
  }
  EXPECT_EQ(mixer.PlayingCount(), 0u) << "the voice ends with its clip";
}

TEST(Mixer, VoicesEndLoopStopAndPause) {
  Mixer mixer(kRate, 1);
  const auto clip = Clip(std::vector<float>(kRate / 10, 0.25f));  // 0.1 s
  const VoiceId once = mixer.Play(clip, 1.0f, false);
  const VoiceId looped = mixer.Play(clip, 1.0f, true);
  // Past the clip's 0.1 s, so the first voice has ended while the looped one is in its second
  // round.
  Render(mixer, 0.15f);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(looped));
  // Two voices together would reach 0.5, so a peak of 0.25 means that just one is sounding.
  EXPECT_NEAR(Peak(Render(mixer, 1.0f)), 0.25f, 1e-6f) << "the loop goes on alone";
  mixer.SetPaused(true);
  EXPECT_EQ(Peak(Render(mixer, 0.1f)), 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(looped)) << "a paused voice keeps its place";
  mixer.SetPaused(false);
  mixer.Stop(looped);
  EXPECT_FALSE(mixer.IsPlaying(looped));
  EXPECT_EQ(Peak(Render(mixer, 0.1f)), 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(kNoVoice));
  // A null clip starts no voice, and the id returned for it counts as not playing.
  EXPECT_EQ(mixer.Play(nullptr, 1.0f, false), kNoVoice);
}

TEST(Mixer, AnyPileOfVoicesStaysUnderFullScale) {
  for (int voices : {1, 2, 5, 32, 40}) {
    SCOPED_TRACE(::testing::Message() << voices << " full-scale voices");
    Mixer mixer(kRate, 2);
    // Each voice is 37 Hz above the one before (110, 147, 184 and so on), so the waves drift
    // against each other and the height of the pile keeps changing.
    for (int v = 0; v < voices; ++v) mixer.Play(Square(0.5f, 110.0f + 37.0f * v), 1.0f, false);
    const std::vector<float> out = Render(mixer, 0.5f);
    EXPECT_LE(Peak(out), Mixer::kCeiling);
    // Without this lower bound a mixer that rendered silence would pass.
    EXPECT_GT(Peak(out), Mixer::kCeiling * 0.9f) << "limited, not silenced";
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(kRate / 10) * 2);
    // The first pile has been rendered to its end, so two new voices feed the check of the 16-bit
    // output.
    mixer.Play(Square(0.2f, 220.0f), 1.0f, false);
    mixer.Play(Square(0.2f, 330.0f), 1.0f, false);
    mixer.Render(pcm.data(), static_cast<int>(pcm.size()) / 2);
    // Compares by size without the sign, as a negative peak is just as loud. The values widen to
    // int first, so even -32768 has a valid absolute value.
    const auto loudest = std::max_element(pcm.begin(), pcm.end(), [](std::int16_t a, std::int16_t b) {
      return std::abs(a) < std::abs(b);
    });
    // The extra 1 leaves room for rounding when a sample becomes a whole number.
    EXPECT_LE(std::abs(*loudest), static_cast<int>(Mixer::kCeiling * 32767.0f) + 1);
  }
}

TEST(Limiter, QuietSoundPassesAndTheGainComesBackAfterAPeak) {
  Limiter limiter(0.9f, 0.25f, kRate);
  EXPECT_FLOAT_EQ(limiter.Process(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(limiter.Process(3.0f), 0.9f) << "a peak is held to the ceiling at once";
  // Holding 3.0 to 0.9 takes a gain of 0.9 / 3.0 = 0.3.
  EXPECT_LT(limiter.Gain(), 0.31f);
  for (int i = 0; i < kRate * 2; ++i) limiter.Process(0.1f);
  EXPECT_GT(limiter.Gain(), 0.99f) << "two seconds after the peak the gain is back";
  // A NaN comes out as silence instead of reaching the output.
  EXPECT_EQ(limiter.Process(std::nanf("")), 0.0f);
}

}  // namespace
}  // namespace stall

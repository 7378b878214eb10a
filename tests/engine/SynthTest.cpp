/*
 * Renders JSON sound definitions and checks the samples that come back: that they repeat, and
 * their length, pitch, envelope and clamping. Inline definitions go through Render, which adds one
 * fixed clip name and file path, so the error cases can look for that path in the message. Peak
 * and SignChanges each reduce a clip to one number, level or pitch, so no reference audio has to
 * be stored. The last two tests use Synth::Load with a Resources root instead, one for names that
 * must fail and one for the definitions in the asset directory.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Resources.h"

namespace stall {
namespace {

const std::string kFile = "assets/sounds/test.json";

std::shared_ptr<const AudioClip> Render(const std::string& text) { return Synth::RenderText(text, "test", kFile); }

// Largest absolute sample in [from, to), counted in samples, not seconds. The end is cut to the
// clip's size, so the default means "to the end". An empty range gives 0, so a check for silence
// needs a clip that reaches that far.
float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

// Counts neighbours where one is negative and the other is not. Zero counts as not negative, so
// 0.1, 0, -0.1 is one change rather than two.
int SignChanges(const std::vector<float>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++changes;
  }
  return changes;
}

TEST(SynthRender, SameDefinitionGivesTheSameSamplesNoiseIncluded) {
  const std::string text = R"({"seed": 7, "tracks": [
      {"waveform": "noise", "notes": [{"duration": 0.2}, {"frequency": 3000, "duration": 0.2}]},
      {"waveform": "saw", "notes": [{"note": "C4", "slideTo": "C5", "duration": 0.4}]}]})";
  const auto first = Render(text);
  const auto second = Render(text);
  EXPECT_EQ(first->Samples(), second->Samples());
  // Two silent clips would be equal as well, so this shows that there was something to compare.
  EXPECT_GT(Peak(first->Samples()), 0.1f);

  std::string otherSeed = text;
  // Replaces the first 7 in the text, which is the seed as long as no other 7 is written before
  // it.
  otherSeed.replace(otherSeed.find("7"), 1, "8");
  EXPECT_NE(first->Samples(), Render(otherSeed)->Samples());
}

// Notes in a track add up, while tracks play together, so the longest one sets the length. A beat
// lasts 60 / tempo seconds: at 120, 1 + 1 + 2 beats are 4 * 0.5 = 2 s, and three rounds of half a
// beat at 60 are 1.5 s.
TEST(SynthRender, LengthFollowsSecondsBeatsRepeatsAndTheLongestTrack) {
  struct Case {
    const char* what;
    std::string json;
    double seconds;
  };
  const std::vector<Case> cases = {
      {"seconds", R"({"tracks": [{"notes": [{"note": "C5", "duration": 0.25}, {"rest": true, "duration": 0.5}]}]})", 0.75},
      {"beats at 120", R"({"tempo": 120, "tracks": [{"melody": "C5/1 -/1 E5/2"}]})", 2.0},
      {"repeat", R"({"tempo": 60, "tracks": [{"repeat": 3, "melody": "C5/0.5"}]})", 1.5},
      {"longest track", R"({"tempo": 120, "tracks": [{"melody": "C5/1"}, {"melody": "C4/4"}]})", 2.0},
      {"beats in notes", R"({"tempo": 90, "tracks": [{"notes": [{"note": "A4", "beats": 3}]}]})", 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto clip = Render(c.json);
    EXPECT_EQ(clip->SampleRate(), SoundDefinition::kDefaultSampleRate);
    // The sample count must be exact, with the total rounded to the nearest sample; Length() may
    // be off by one sample.
    EXPECT_EQ(clip->Samples().size(), static_cast<std::size_t>(std::llround(c.seconds * clip->SampleRate())));
    EXPECT_NEAR(clip->Length(), c.seconds, 1.0 / clip->SampleRate());
  }
}

TEST(SynthRender, PitchMatchesTheNote) {
  // A sine crosses zero twice per period.
  const auto a4 = Render(R"({"sampleRate": 44100, "tracks": [{"waveform": "sine", "notes": [{"note": "A4", "duration": 1}]}]})");
  // 440 periods in one second give 880 changes; the slack of 3 allows for the ends of the note.
  EXPECT_NEAR(SignChanges(a4->Samples()), 880, 3);
  // 634.8 Hz over one second gives about 1270 changes. A glide linear in Hz would average 660 Hz
  // and give 1320, far outside the tolerance.
  const auto slide = Render(R"({"tracks": [{"waveform": "sine", "notes": [{"frequency": 440, "slideTo": 880, "duration": 1}]}]})");
  // An even glide in pitch from 440 to 880 Hz averages 440 / ln 2 = 634.8 Hz.
  EXPECT_NEAR(SignChanges(slide->Samples()), 1270, 6);
}

// A name is a capital letter from A to G, an optional # or b, and one octave digit; one that
// cannot be read gives 0 rather than an exception. A#4 and Bb4 are the same key, one semitone
// above A4: 440 * 2^(1/12) = 466.1638.
TEST(SynthRender, NoteNames) {
  struct Case {
    const char* name;
    double hz;
  };
  for (const Case& c : {Case{"A4", 440.0}, Case{"A5", 880.0}, Case{"C4", 261.6256}, Case{"A#4", 466.1638},
                        Case{"Bb4", 466.1638}, Case{"C0", 16.3516}, Case{"H4", 0.0}, Case{"a4", 0.0},
                        Case{"A", 0.0}, Case{"C10", 0.0}, Case{"C#", 0.0}, Case{"", 0.0}}) {
    EXPECT_NEAR(SoundDefinition::NoteFrequency(c.name), c.hz, 1e-3) << c.name;
  }
}

// A square wave holds its full level, so the peak of a short window reads volume times envelope
// directly. The first note runs from 0 to 0.3 s, the rest to 0.4 s and the second note to 0.6 s.
TEST(SynthRender, EnvelopeStartsAndEndsSilentAndNeverPassesTheVolume) {
  const auto clip = Render(R"({"tracks": [{"waveform": "square", "volume": 0.5,
      "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.5, "release": 0.05},
      "notes": [{"note": "C5", "duration": 0.3}, {"rest": true, "duration": 0.1}, {"note": "E5", "duration": 0.2}]}]})");
  const auto& s = clip->Samples();
  const std::size_t rate = static_cast<std::size_t>(clip->SampleRate());
  EXPECT_LT(std::abs(s.front()), 0.01f);
  EXPECT_LT(std::abs(s.back()), 0.02f);
  EXPECT_LE(Peak(s), 0.5f + 1e-6f);
  // The window is 10 to 20 ms: it opens as the attack ends and the decay begins, so its peak is
  // close to the full volume.
  EXPECT_NEAR(Peak(s, rate / 100, rate / 50), 0.5f, 0.05f) << "full level at the end of the attack";
  // From 100 to 200 ms the decay is over (at 30 ms) and the release has not begun, which leaves
  // volume 0.5 * sustain 0.5 = 0.25.
  EXPECT_NEAR(Peak(s, rate / 10, rate / 5), 0.25f, 1e-3f) << "the sustain level";
  // Exactly zero, so the release has to finish inside the note's own 0.3 s and not ring on into
  // the rest.
  EXPECT_EQ(Peak(s, rate * 3 / 10, rate * 4 / 10), 0.0f) << "a rest is silent";
}

// With no attack and full sustain the two squares stay flat, and being the same note they rise and
// fall together, so their sum goes past full scale.
TEST(SynthRender, LoudMixIsClampedToFullScale) {
  const auto clip = Render(R"({"tracks": [
      {"waveform": "square", "envelope": {"attack": 0, "sustain": 1}, "notes": [{"note": "C4", "duration": 0.1}]},
      {"waveform": "square", "envelope": {"attack": 0, "sustain": 1}, "notes": [{"note": "C4", "duration": 0.1}]},
      {"waveform": "saw", "notes": [{"note": "G4", "duration": 0.1}]}]})");
  for (float sample : clip->Samples()) {
    ASSERT_GE(sample, -1.0f);
    ASSERT_LE(sample, 1.0f);
  }
  // The bounds above would also hold for a quiet mix; a peak of exactly 1 shows that the limit was
  // reached.
  EXPECT_EQ(Peak(clip->Samples()), 1.0f);
}

TEST(SynthErrors, BadDefinitionNamesTheFileAndTheKey) {
  struct Case {
    std::string json;
    // Pieces of the message, all of which must appear; the rest of the wording is free to change.
    std::vector<std::string> mentions;
  };
  // A valid note for the cases whose mistake lies elsewhere, so that it is not the note that gets
  // reported.
  const std::string note = R"({"note": "C5", "duration": 0.1})";
  // Tracks and notes are counted from 0 in the key path, but melody tokens from 1: in "C5/1 H5/1"
  // the bad one is token 2. A missing key is reported at the object that lacks it. The last seed
  // is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one.
  const std::vector<Case> cases = {
      {"{", {"not valid JSON"}},
      {"[]", {"(top)", "object"}},
      {R"({"tracks": []})", {"tracks"}},
      {R"({"tracks": [{"notes": [{"note": "C5", "duration": -1}]}]})", {"tracks[0].notes[0].duration"}},
      {R"({"tracks": [{"notes": [{"note": "C5", "duration": "long"}]}]})", {"tracks[0].notes[0].duration", "number"}},
      {R"({"tracks": [{"notes": [{"note": "C5"}]}]})", {"tracks[0].notes[0]", "\"duration\""}},
      {R"({"tracks": [{"notes": [{"duration": 0.1}]}]})", {"tracks[0].notes[0]", "\"note\""}},
      {R"({"tracks": [{"notes": [{"note": "X9", "duration": 0.1}]}]})", {"tracks[0].notes[0].note", "X9"}},
      {R"({"tracks": [{"notes": [{"frequency": 20000, "duration": 0.1}]}]})", {"tracks[0].notes[0].frequency", "half the sample rate"}},
      {R"({"tracks": [{"notes": [{"note": "C5", "duration": 0.1, "atack": 1}]}]})", {"tracks[0].notes[0].atack", "unknown key"}},
      {R"({"tracks": [{"waveform": "sqare", "notes": [)" + note + "]}]}", {"tracks[0].waveform", "sqare"}},
      {R"({"tracks": [{"envelope": {"sustain": 2}, "notes": [)" + note + "]}]}", {"tracks[0].envelope.sustain"}},
      {R"({"tracks": [{"notes": [)" + note + R"(], "melody": "C5/1"}]})", {"tracks[0]", "either"}},
      {R"({"tracks": [{"melody": "C5/1"}]})", {"tracks[0].melody", "tempo"}},
      {R"({"tracks": [{"notes": [{"note": "C5", "beats": 1}]}]})", {"tracks[0].notes[0].beats", "tempo"}},
      {R"({"tempo": 120, "tracks": [{"melody": "C5/1 H5/1"}]})", {"tracks[0].melody token 2", "H5"}},
      {R"({"tempo": 120, "tracks": [{"melody": "C5/1 E5"}]})", {"tracks[0].melody token 2"}},
      {R"({"tempo": 120, "tracks": [{"melody": "C5/0"}]})", {"tracks[0].melody token 1", "beats"}},
      {R"({"tracks": [{"repeat": 1000, "notes": [{"note": "C5", "duration": 1}]}]})", {"tracks[0]", "at most 120"}},
      {R"({"tracks": [{"repeat": 1.5, "notes": [)" + note + "]}]}", {"tracks[0].repeat", "whole"}},
      {R"({"sampleRate": 1000, "tracks": [{"notes": [)" + note + "]}]}", {"sampleRate"}},
      {R"({"seed": -1, "tracks": [{"notes": [)" + note + "]}]}", {"seed"}},
      {R"({"seed": 18446744073709551615, "tracks": [{"notes": [)" + note + "]}]}", {"seed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // An exception of another type is not caught here and fails the test too.
    try {
      Render(c.json);
      ADD_FAILURE() << "accepted a bad definition";
    } catch (const SoundError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(kFile), std::string::npos) << message;
      for (const auto& mention : c.mentions) EXPECT_NE(message.find(mention), std::string::npos) << message;
    }
  }
}

TEST(SynthErrors, LoadNamesAMissingOrUnsafeFile) {
  // Nothing here creates this directory, so a lookup in it finds no sound.
  const Resources resources(std::filesystem::temp_directory_path() / "stall-synth-test-empty");
  try {
    Synth::Load(resources, "nope");
    ADD_FAILURE() << "loaded a missing sound";
  } catch (const SoundError& error) {
    EXPECT_NE(std::string(error.what()).find("assets/sounds/nope.json"), std::string::npos) << error.what();
  }
  EXPECT_THROW(Synth::Load(resources, "../../etc/passwd"), SoundError);
}

// Every shipped definition renders: short effects, loopable music that starts and ends quietly.
TEST(SynthShippedSounds, EveryDefinitionRendersWithinBounds) {
  const std::filesystem::path root = STALL_ASSET_DIR;
  const Resources resources(root);
  // A name missing from the music list is held to the 1.5 s limit for effects, so new music has to
  // be added there.
  const std::vector<std::string> effects = {"tap", "buy", "drink", "timeover", "avoid_warning", "avoid_success",
                                            "avoid_fail"};
  const std::vector<std::string> music = {"title_bgm", "booster_bgm_01", "booster_bgm_02", "booster_bgm_03"};
  std::size_t checked = 0;
  // Walks the directory rather than the lists, so a newly added definition is checked as well.
  for (const auto& entry : std::filesystem::directory_iterator(root / "sounds")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const bool isMusic = std::find(music.begin(), music.end(), name) != music.end();
    std::shared_ptr<const AudioClip> clip;
    // Has to stop the test on failure, since the lines below use the clip.
    ASSERT_NO_THROW(clip = Synth::Load(resources, name));
    EXPECT_EQ(clip->Name(), name);
    EXPECT_GT(clip->Length(), 0.0f);
    EXPECT_LE(clip->Length(), isMusic ? 30.0f : 1.5f);
    const float peak = Peak(clip->Samples());
    EXPECT_GT(peak, 0.2f) << "too quiet to hear";
    EXPECT_LE(peak, 0.7f) << "leave headroom for sounds that overlap";
    // A jump from silence to a loud first sample, or back at the end, would be heard as a click.
    EXPECT_LT(std::abs(clip->Samples().front()), 0.05f);
    EXPECT_LT(std::abs(clip->Samples().back()), 0.05f);
    ++checked;
  }
  for (const auto& name : effects) EXPECT_TRUE(resources.Exists("sounds/" + name, ".json")) << name;
  for (const auto& name : music) EXPECT_TRUE(resources.Exists("sounds/" + name, ".json")) << name;
  // Guards against a walk that found too little: an empty directory would pass the loop without
  // one check.
  EXPECT_GE(checked, effects.size() + music.size());
}

}  // namespace
}  // namespace stall

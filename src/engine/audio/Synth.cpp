/*
 * Mixes a parsed sound into one buffer of float samples. The notes of a track are laid end to end,
 * and tracks are summed into the same buffer; master volume and clamping come last. Each sample of
 * a note is an oscillator value at the current phase, scaled by the envelope at that time. The
 * JSON entry points end in the same rendering, and a missing file or malformed JSON leaves as
 * SoundError.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace stall {

namespace {

// A tiny fixed generator so noise is the same on every platform and every run.
class NoiseSource {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 is replaced by a nonzero
  // constant.
  explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x6d2b79f5u : seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

double Oscillate(const SynthNote& note, double phase, double held) {
  switch (note.waveform) {
    case Waveform::Sine: return std::sin(2.0 * std::numbers::pi * phase);
    case Waveform::Square: return phase < note.duty ? 1.0 : -1.0;
    // The quarter-period shift makes the wave start at 0 and rise: phase 0 gives 0, 0.25 gives 1,
    // 0.75 gives -1.
    case Waveform::Triangle: return 1.0 - 4.0 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
    case Waveform::Saw: return 2.0 * phase - 1.0;
    case Waveform::Noise: return held;
  }
  return 0.0;
}

// Attack-decay-sustain, times a release that reaches 0 exactly at the note's end.
double EnvelopeAt(const Envelope& envelope, double t, double duration) {
  double level = envelope.sustain;
  // With a zero attack or decay its branch is never taken, so neither division can be by zero.
  if (t < envelope.attack) {
    level = t / envelope.attack;
  } else if (t < envelope.attack + envelope.decay) {
    level = 1.0 - (1.0 - envelope.sustain) * (t - envelope.attack) / envelope.decay;
  }
  // The release scales whatever stage is running: with the default envelope and a 0.1 s note, t =
  // 0.075 gives 0.7 * 0.5 = 0.35.
  if (envelope.release > 0.0) level *= std::clamp((duration - t) / envelope.release, 0.0, 1.0);
  return level;
}

void RenderNote(const SynthNote& note, double gain, std::int32_t sampleRate, NoiseSource& noise, float* out,
                std::int64_t count) {
  // Taken from the sample count, not the note's own duration, so envelope and slide fit the
  // samples really written.
  const double duration = static_cast<double>(count) / sampleRate;
  const bool slides = note.slideTo > 0.0 && note.frequency > 0.0;
  double phase = 0.0;
  double held = noise.Next();
  for (std::int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double sample = Oscillate(note, phase, held) * EnvelopeAt(note.envelope, t, duration);
    out[i] += static_cast<float>(sample * gain);

    // Equal times give equal pitch ratios: 440 to 880 Hz passes about 622 Hz halfway, not 660.
    const double frequency = slides ? note.frequency * std::pow(note.slideTo / note.frequency, t / duration)
                                    : note.frequency;
    if (note.waveform == Waveform::Noise && frequency <= 0.0) {
      held = noise.Next();
      continue;
    }
    phase += frequency / sampleRate;
    if (phase >= 1.0) {
      // Floor rather than 1, since a frequency above the sample rate advances more than one period
      // per sample.
      phase -= std::floor(phase);
      // Pitched noise keeps its value for one period: 2205 Hz at rate 22050 changes about every 10
      // samples.
      if (note.waveform == Waveform::Noise) held = noise.Next();
    }
  }
}

std::int64_t SampleAt(double seconds, std::int32_t sampleRate) {
  return std::llround(seconds * sampleRate);
}

}  // namespace

std::shared_ptr<const AudioClip> Synth::Render(const SoundDefinition& definition) {
  const std::int32_t rate = definition.sampleRate;
  std::vector<float> samples(static_cast<std::size_t>(SampleAt(definition.Length(), rate)), 0.0f);
  for (std::size_t t = 0; t < definition.tracks.size(); ++t) {
    const SynthTrack& track = definition.tracks[t];
    // Each track gets its own noise sequence, which depends on its position, so reordering tracks
    // changes their noise.
    NoiseSource noise(definition.seed ^ static_cast<std::uint32_t>(0x9e3779b9u * (t + 1)));
    double start = 0.0;  // seconds, summed exactly so long tracks do not drift against each other
    for (const SynthNote& note : track.notes) {
      // Rounding the running total makes each note begin where the last ended: three notes of
      // 2.205 samples get 2, 2 and 3, with no gap or overlap.
      const std::int64_t first = SampleAt(start, rate);
      start += note.duration;
      const std::int64_t last = std::min<std::int64_t>(SampleAt(start, rate), static_cast<std::int64_t>(samples.size()));
      if (note.rest || last <= first) continue;
      RenderNote(note, note.volume * track.volume, rate, noise, samples.data() + first, last - first);
    }
  }
  const float master = static_cast<float>(definition.volume);
  // Clamped only after mixing, so a sum of 1.6 at volume 0.5 comes out as 0.8, undistorted.
  for (float& sample : samples) sample = std::clamp(sample * master, -1.0f, 1.0f);
  return std::make_shared<const AudioClip>(definition.name, rate, std::move(samples));
}

std::shared_ptr<const AudioClip> Synth::RenderText(std::string_view text, const std::string& name,
                                                   const std::string& file) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw SoundError("sound " + file + ": not valid JSON: " + error.what());
  }
  return Render(SoundDefinition::Parse(json, name, file));
}

std::shared_ptr<const AudioClip> Synth::Load(const Resources& resources, const std::string& name) {
  const std::string file = "assets/sounds/" + name + ".json";
  std::optional<std::string> text;
  try {
    text = resources.LoadText("sounds/" + name);
  } catch (const ResourceError& error) {
    throw SoundError("sound " + file + ": " + error.what());
  }
  if (!text) throw SoundError("sound " + file + ": file not found (add it or fix the sound name)");
  return RenderText(*text, name, file);
}

}  // namespace stall

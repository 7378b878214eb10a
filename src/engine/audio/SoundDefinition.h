// A synthesiser sound read from JSON (assets/sounds/<name>.json), checked and with every default
// filled in, ready for Synth to render. Parsing never renders and never touches the disk.
//
// Format: { "sampleRate": 22050, "volume": 1, "tempo": 120, "seed": 1,
//           "tracks": [ { "waveform": "square", "volume": 0.5, "duty": 0.5, "repeat": 1,
//                         "envelope": { "attack": 0.005, "decay": 0.05, "sustain": 0.7, "release": 0.05 },
//                         "notes": [ { "note": "C5" | "frequency": 523.25, "duration": 0.1 | "beats": 1,
//                                      "slideTo": "G5" | 784, "volume", "waveform", "duty", "envelope" },
//                                    { "rest": true, "beats": 1 } ],
//                         "melody": "C5/1 E5/0.5 -/0.5 G5/2" } ] }
// A track has "notes" or "melody" (tokens NOTE/beats, "-" rests; needs "tempo"). Tracks sound
// together; notes of a track follow each other. A note's release ends within its own duration.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace stall {

// A bad sound definition; the message names the file and the key.
class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.7;
  double release = 0.05;
};

struct SynthNote {
  bool rest = false;
  // Hz; 0 for noise without a pitch (a new random value every sample).
  double frequency = 0.0;
  // Hz reached at the note's end, gliding evenly in pitch; 0 for none.
  double slideTo = 0.0;
  double duration = 0.0;
  double volume = 1.0;
  Waveform waveform = Waveform::Square;
  // Share of a square wave's period spent high.
  double duty = 0.5;
  Envelope envelope;
};

struct SynthTrack {
  // Already repeated "repeat" times.
  std::vector<SynthNote> notes;
  double volume = 1.0;

  double Length() const;
};

struct SoundDefinition {
  static constexpr std::int32_t kDefaultSampleRate = 22050;
  // Longer sounds are refused: they would only be a typo in a duration.
  static constexpr double kMaxLength = 120.0;

  std::string name;
  std::string file;
  std::int32_t sampleRate = kDefaultSampleRate;
  double volume = 1.0;
  std::uint32_t seed = 1;
  std::vector<SynthTrack> tracks;

  // Seconds: the longest track.
  double Length() const;

  // Checks and fills a definition; throws SoundError naming file and key.
  static SoundDefinition Parse(const nlohmann::json& json, const std::string& name, const std::string& file);
  // Frequency of a note name such as "A4" (440 Hz), "C#5", "Bb3"; 0 when it is not one.
  static double NoteFrequency(const std::string& note);
};

}  // namespace stall

/*
 * Turns a sound's JSON into a SoundDefinition of tracks and notes, or throws SoundError at the
 * first problem found. Parse reads the top-level settings first, because the sample rate limits
 * the pitches and the tempo gives beats their length; both travel down in a Context. ReadTrack
 * then gathers the track's defaults and hands them to ReadNote or ReadMelody, which copy them and
 * fill in each note. The Reader methods do the checking, and a key path grows on the way down so
 * that an error can say where it happened.
 */
#include "engine/audio/SoundDefinition.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace stall {

namespace {

using nlohmann::json;

// Builds the key path used in errors: "tracks[0]" and "notes" give "tracks[0].notes", while an
// empty path, meaning the top of the file, gives the key alone.
std::string Join(const std::string& where, const std::string& key) {
  return where.empty() ? key : where + "." + key;
}

// Stream formatting keeps six significant digits and drops trailing zeros, so 22050.0 reads
// "22050" in a message, where std::to_string would give "22050.000000".
std::string Text(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Reads one file's JSON; every failure names the file and the key path.
class Reader {
 public:
  // Only a reference to the file name is kept, so the string must outlive the Reader.
  explicit Reader(const std::string& file) : file_(file) {}

  // Always throws. Being marked noreturn lets callers use a value right after a failed check, and
  // lets ReadWaveform end without a return.
  [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
    throw SoundError("sound " + file_ + ": " + key + ": " + what);
  }

  void RequireObject(const json& value, const std::string& where) const {
    if (!value.is_object()) Fail(where.empty() ? "(top)" : where, "must be an object {...}");
  }

  // Unknown keys are refused so a misspelt one is not silently ignored.
  void CheckKeys(const json& object, const std::string& where, std::initializer_list<const char*> allowed) const {
    for (const auto& item : object.items()) {
      const bool known = std::any_of(allowed.begin(), allowed.end(),
                                     [&](const char* key) { return item.key() == key; });
      if (!known) {
        std::string list;
        for (const char* key : allowed) list += std::string(list.empty() ? "" : ", ") + key;
        Fail(Join(where, item.key()), "unknown key (known keys: " + list + ")");
      }
    }
  }

  // A number in [low, high], or fallback when absent; lowOpen excludes low itself.
  double Number(const json& object, const char* key, const std::string& where, double fallback, double low,
                double high, bool lowOpen = false) const {
    // The fallback is returned without a range check, so it may lie outside the range on purpose:
    // an absent tempo gives 0 although the lowest tempo accepted is 20.
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    const std::string path = Join(where, key);
    if (!value.is_number()) Fail(path, "must be a number");
    const double number = value.get<double>();
    const bool aboveLow = lowOpen ? number > low : number >= low;
    if (!std::isfinite(number) || !aboveLow || number > high) {
      Fail(path, Text(number) + " is out of range; must be " + (lowOpen ? "above " : "from ") + Text(low) +
                     " to " + Text(high));
    }
    return number;
  }

  // Reads an integer in [low, high], or the fallback when the key is absent. A number written with
  // a fraction, such as 2.0, is refused even if its value is whole. The high limit must not be
  // negative, because it is also compared as unsigned.
  std::int64_t Whole(const json& object, const char* key, const std::string& where, std::int64_t fallback,
                     std::int64_t low, std::int64_t high) const {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    const std::string path = Join(where, key);
    if (!value.is_number_integer()) Fail(path, "must be a whole number");
    // Large unsigned values are compared before the conversion to a signed type, which could turn
    // them negative and make the error depend on the wrapped value. With a high limit of
    // 4294967295, the value 4294967296 is caught here.
    const bool tooBig = value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high);
    const std::int64_t number = tooBig ? high : value.get<std::int64_t>();
    if (tooBig || number < low || number > high) {
      Fail(path, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return number;
  }

  // Matches the exact lower-case name. A value that is not a string skips the search and reaches
  // the same error as an unknown name, which is why the message prints the value through dump().
  Waveform ReadWaveform(const json& object, const std::string& where, Waveform fallback) const {
    if (!object.contains("waveform")) return fallback;
    const json& value = object.at("waveform");
    const std::string path = Join(where, "waveform");
    static constexpr std::pair<const char*, Waveform> kNames[] = {
        {"sine", Waveform::Sine}, {"square", Waveform::Square}, {"triangle", Waveform::Triangle},
        {"saw", Waveform::Saw},   {"noise", Waveform::Noise}};
    if (value.is_string()) {
      for (const auto& [name, waveform] : kNames) {
        if (value.get<std::string>() == name) return waveform;
      }
    }
    Fail(path, value.dump() + " is not a waveform; must be one of \"sine\", \"square\", \"triangle\", \"saw\", \"noise\"");
  }

  Envelope ReadEnvelope(const json& object, const std::string& where, const Envelope& fallback) const {
    if (!object.contains("envelope")) return fallback;
    const json& value = object.at("envelope");
    const std::string path = Join(where, "envelope");
    RequireObject(value, path);
    CheckKeys(value, path, {"attack", "decay", "sustain", "release"});
    // Each stage falls back on its own, so a note that gives only "attack" keeps the track's
    // decay, sustain and release.
    Envelope envelope;
    envelope.attack = Number(value, "attack", path, fallback.attack, 0.0, 10.0);
    envelope.decay = Number(value, "decay", path, fallback.decay, 0.0, 10.0);
    envelope.sustain = Number(value, "sustain", path, fallback.sustain, 0.0, 1.0);
    envelope.release = Number(value, "release", path, fallback.release, 0.0, 10.0);
    return envelope;
  }

  // A pitch given as a note name or as Hz; 0 when the key is absent.
  double Pitch(const json& object, const char* key, const std::string& where, double nyquist) const {
    if (!object.contains(key)) return 0.0;
    const json& value = object.at(key);
    const std::string path = Join(where, key);
    double frequency = 0.0;
    if (value.is_string()) {
      frequency = SoundDefinition::NoteFrequency(value.get<std::string>());
      if (frequency <= 0.0) Fail(path, "\"" + value.get<std::string>() + "\" is not a note such as \"C5\", \"F#4\", \"Bb3\"");
    } else if (value.is_number()) {
      frequency = value.get<double>();
    } else {
      Fail(path, "must be a note name or a frequency in Hz");
    }
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    // The upper end is excluded: at 44100 Hz a pitch must stay below 22050 Hz.
    if (!(frequency >= 20.0 && frequency < nyquist)) {
      Fail(path, Text(frequency) + " Hz is out of range; must be from 20 Hz to below " + Text(nyquist) +
                     " Hz (half the sample rate)");
    }
    return frequency;
  }

 private:
  const std::string& file_;
};

// What the readers below need from the top of the file. It holds the Reader by reference, so it
// must not outlive the one in Parse.
struct Context {
  const Reader& reader;
  double nyquist;
  double secondsPerBeat;  // 0 without a tempo
};

double ReadDuration(const Context& context, const json& note, const std::string& where) {
  const Reader& reader = context.reader;
  const bool hasSeconds = note.contains("duration");
  const bool hasBeats = note.contains("beats");
  // Equal flags mean that both keys are present or neither is, and both cases are errors.
  if (hasSeconds == hasBeats) reader.Fail(where, "give either \"duration\" (seconds) or \"beats\"");
  if (hasSeconds) return reader.Number(note, "duration", where, 0.0, 0.0, SoundDefinition::kMaxLength, true);
  if (context.secondsPerBeat <= 0.0) reader.Fail(Join(where, "beats"), "needs \"tempo\" at the top of the file");
  return reader.Number(note, "beats", where, 0.0, 0.0, 1000.0, true) * context.secondsPerBeat;
}

// Starts from a copy of the track's defaults and overrides what the note gives.
SynthNote ReadNote(const Context& context, const json& note, const std::string& where, const SynthNote& defaults) {
  const Reader& reader = context.reader;
  reader.RequireObject(note, where);
  reader.CheckKeys(note, where,
                   {"note", "frequency", "duration", "beats", "rest", "slideTo", "volume", "waveform", "duty", "envelope"});
  SynthNote result = defaults;
  // Read before the rest check, because a rest takes up time too.
  result.duration = ReadDuration(context, note, where);
  if (note.contains("rest")) {
    if (!note.at("rest").is_boolean()) reader.Fail(Join(where, "rest"), "must be true or false");
    result.rest = note.at("rest").get<bool>();
  }
  // The sound settings of a rest are not read, so their values go unchecked; only the key names
  // have been.
  if (result.rest) return result;
  result.waveform = reader.ReadWaveform(note, where, defaults.waveform);
  // Falls back to 1 and not to a track value, since the track's volume is kept separately in
  // SynthTrack.
  result.volume = reader.Number(note, "volume", where, 1.0, 0.0, 1.0);
  result.duty = reader.Number(note, "duty", where, defaults.duty, 0.05, 0.95);
  result.envelope = reader.ReadEnvelope(note, where, defaults.envelope);
  if (note.contains("note") && note.contains("frequency")) {
    reader.Fail(Join(where, "frequency"), "give either \"note\" or \"frequency\", not both");
  }
  // Both keys go through Pitch, so either accepts a note name or a number in Hz. If neither is
  // present the result is 0, which the next check allows for noise only.
  result.frequency = note.contains("note") ? reader.Pitch(note, "note", where, context.nyquist)
                                           : reader.Pitch(note, "frequency", where, context.nyquist);
  if (result.frequency <= 0.0 && result.waveform != Waveform::Noise) {
    reader.Fail(where, "needs a \"note\" or a \"frequency\" (or \"rest\": true)");
  }
  result.slideTo = reader.Pitch(note, "slideTo", where, context.nyquist);
  // Noise may get here without a pitch, and a slide needs a frequency to start from.
  if (result.slideTo > 0.0 && result.frequency <= 0.0) {
    reader.Fail(Join(where, "slideTo"), "needs a starting \"note\" or \"frequency\"");
  }
  return result;
}

// "C5/1 E5/0.5 -/0.5": a note name (or "-" for a rest), a slash and a number of beats.
std::vector<SynthNote> ReadMelody(const Context& context, const json& melody, const std::string& where,
                                  const SynthNote& defaults) {
  const Reader& reader = context.reader;
  if (!melody.is_string()) reader.Fail(where, "must be a text of NOTE/beats tokens");
  if (context.secondsPerBeat <= 0.0) reader.Fail(where, "needs \"tempo\" at the top of the file");
  std::vector<SynthNote> notes;
  std::istringstream tokens(melody.get<std::string>());
  std::string token;
  while (tokens >> token) {
    // Tokens are counted from 1 in errors, while the entries of a "notes" list are counted from 0.
    const std::string at = where + " token " + std::to_string(notes.size() + 1) + " \"" + token + "\"";
    const auto slash = token.find('/');
    if (slash == std::string::npos) reader.Fail(at, "must be NOTE/beats, such as C5/1 or -/0.5");
    const std::string name = token.substr(0, slash);
    const std::string beatsText = token.substr(slash + 1);
    char* end = nullptr;
    const double beats = std::strtod(beatsText.c_str(), &end);
    // strtod leaves end at the first character it could not use, so "1x" is refused for the
    // leftover x. An empty text would end on its terminator and look fully read, so it is tested
    // separately. The negated range also catches NaN.
    if (beatsText.empty() || *end != '\0' || !(beats > 0.0 && beats <= 1000.0)) {
      reader.Fail(at, "beats must be a number above 0");
    }
    SynthNote note = defaults;
    note.duration = beats * context.secondsPerBeat;
    if (name == "-") {
      note.rest = true;
    } else {
      note.frequency = SoundDefinition::NoteFrequency(name);
      if (note.frequency <= 0.0) reader.Fail(at, "\"" + name + "\" is not a note such as \"C5\", \"F#4\", \"Bb3\"");
      if (note.frequency >= context.nyquist) reader.Fail(at, "note is above half the sample rate");
    }
    notes.push_back(note);
  }
  if (notes.empty()) reader.Fail(where, "has no notes");
  return notes;
}

// Reads the defaults before any note, because each note begins as a copy of them. The repeat is
// written out: two notes with "repeat": 3 become six entries in the result, so later code needs no
// notion of repeats.
SynthTrack ReadTrack(const Context& context, const json& track, const std::string& where) {
  const Reader& reader = context.reader;
  reader.RequireObject(track, where);
  reader.CheckKeys(track, where, {"waveform", "volume", "duty", "repeat", "envelope", "notes", "melody"});
  SynthNote defaults;
  defaults.waveform = reader.ReadWaveform(track, where, Waveform::Square);
  defaults.duty = reader.Number(track, "duty", where, 0.5, 0.05, 0.95);
  defaults.envelope = reader.ReadEnvelope(track, where, Envelope{});
  SynthTrack result;
  result.volume = reader.Number(track, "volume", where, 1.0, 0.0, 1.0);
  const auto repeat = reader.Whole(track, "repeat", where, 1, 1, 1000);

  const bool hasNotes = track.contains("notes");
  // As with the durations, equal flags mean both or neither.
  if (hasNotes == track.contains("melody")) reader.Fail(where, "give either \"notes\" or \"melody\"");
  std::vector<SynthNote> notes;
  if (hasNotes) {
    const json& list = track.at("notes");
    const std::string path = Join(where, "notes");
    if (!list.is_array() || list.empty()) reader.Fail(path, "must be a list of notes [...]");
    for (std::size_t i = 0; i < list.size(); ++i) {
      notes.push_back(ReadNote(context, list[i], path + "[" + std::to_string(i) + "]", defaults));
    }
  } else {
    notes = ReadMelody(context, track.at("melody"), Join(where, "melody"), defaults);
  }
  double once = 0.0;
  for (const auto& note : notes) once += note.duration;
  // Checked from one pass times the repeat count, before the copies are made, so a track that is
  // too long is refused without first being expanded. A 2 s pattern repeated 10 times counts as 20
  // s.
  if (once * static_cast<double>(repeat) > SoundDefinition::kMaxLength) {
    reader.Fail(where, "lasts " + Text(once * static_cast<double>(repeat)) + " s; at most " +
                           Text(SoundDefinition::kMaxLength) + " s");
  }
  for (std::int64_t r = 0; r < repeat; ++r) result.notes.insert(result.notes.end(), notes.begin(), notes.end());
  return result;
}

}  // namespace

double SynthTrack::Length() const {
  double length = 0.0;
  for (const auto& note : notes) length += note.duration;
  return length;
}

// Tracks are measured from a common start, so the longest one decides: tracks of 1.5 s and 2 s
// give 2 s, and no tracks give 0.
double SoundDefinition::Length() const {
  double length = 0.0;
  for (const auto& track : tracks) length = std::max(length, track.Length());
  return length;
}

// The order matters: the sample rate and the tempo must be known before the first track is read.
// The parameter json hides the type of the same name inside this function.
SoundDefinition SoundDefinition::Parse(const json& json, const std::string& name, const std::string& file) {
  const Reader reader(file);
  reader.RequireObject(json, "");
  reader.CheckKeys(json, "", {"sampleRate", "volume", "tempo", "seed", "tracks"});
  SoundDefinition definition;
  definition.name = name;
  definition.file = file;
  definition.sampleRate = static_cast<std::int32_t>(reader.Whole(json, "sampleRate", "", kDefaultSampleRate, 8000, 96000));
  definition.volume = reader.Number(json, "volume", "", 1.0, 0.0, 1.0);
  definition.seed = static_cast<std::uint32_t>(reader.Whole(json, "seed", "", 1, 0, std::numeric_limits<std::uint32_t>::max()));
  const double tempo = reader.Number(json, "tempo", "", 0.0, 20.0, 1000.0);
  // At tempo 120 a beat is 60 / 120 = 0.5 s. Zero stands for no tempo, and the readers refuse
  // beats when they see it.
  const Context context{reader, definition.sampleRate / 2.0, tempo > 0.0 ? 60.0 / tempo : 0.0};

  if (!json.contains("tracks")) reader.Fail("tracks", "missing; a sound needs at least one track");
  const auto& tracks = json.at("tracks");
  if (!tracks.is_array() || tracks.empty()) reader.Fail("tracks", "must be a list of tracks [...]");
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    definition.tracks.push_back(ReadTrack(context, tracks[i], "tracks[" + std::to_string(i) + "]"));
  }
  return definition;
}

// Reads a capital letter, an optional # or b, and a single octave digit; anything else returns 0,
// which callers take as "not a note". A4 gives (4 + 1) * 12 + 9 = 69 and so exactly 440 Hz, and C5
// gives 72, about 523.25 Hz.
double SoundDefinition::NoteFrequency(const std::string& note) {
  // Semitones above the C of the same octave. Octaves begin at C, so A and B come out highest
  // although they are first in the table.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0.0;
  // An accidental may carry the value out of 0 to 11, and the sum below absorbs it: Cb4 becomes
  // 59, the same as B3, and B#4 becomes 72, the same as C5.
  int semitone = kSemitones[note[0] - 'A'];
  std::size_t at = 1;
  if (note[at] == '#') {
    ++semitone;
    ++at;
  } else if (note[at] == 'b') {
    --semitone;
    ++at;
  }
  const std::string octaveText = note.substr(at);
  // After an accidental nothing may be left, as in "C#", so the size is tested before the digit is
  // looked at.
  if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '9') return 0.0;
  const int midi = (octaveText[0] - '0' + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace stall

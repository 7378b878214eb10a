// The backend's side of sound: plays clips as voices and lets the engine steer them by id.
// Implemented by each platform (SDL, Web Audio) and by NullAudioOutput for headless runs.
// Must not be called from any thread but the main one.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace stall {

// Names one playing sound; 0 is never a voice.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Starts the clip from its beginning at volume 0..1; returns its voice, or kNoVoice if it cannot play.
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  // Changes a playing voice's volume; an ended or unknown voice is ignored.
  virtual void SetVolume(VoiceId id, float volume) = 0;
  // Ends a voice at once; an ended or unknown voice is ignored.
  virtual void Stop(VoiceId id) = 0;
  // True while the voice sounds: until stopped, and for a non-looping voice until its clip ends.
  virtual bool IsPlaying(VoiceId id) const = 0;
};

}  // namespace stall

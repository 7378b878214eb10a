// The game's own mixer: sums every playing voice into one stream at the output's rate, through a
// limiter, so a pile of sounds (a booster starting over a run of taps) never clips.
// A backend hands Render a buffer from its audio thread; everything else runs on the main thread,
// and a lock keeps the two apart. Render allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Limiter.h"

namespace stall {

class Mixer : public AudioOutput {
 public:
  // The limiter lets out at most this much of full scale.
  static constexpr float kCeiling = 0.89f;  // about -1 dBFS
  static constexpr float kReleaseSeconds = 0.25f;
  // Voices sounding at once; a Play past that takes the place of the oldest.
  static constexpr std::size_t kMaxVoices = 32;

  // channels: interleaved output channels (each gets the same mono mix).
  Mixer(int sampleRate, int channels);

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(VoiceId id, float volume) override;
  void Stop(VoiceId id) override;
  bool IsPlaying(VoiceId id) const override;
  // Paused, Render gives silence and the voices keep their places.
  void SetPaused(bool paused);

  // The next `frames` frames of the mix into `out` (frames x channels samples, interleaved).
  void Render(float* out, int frames);
  void Render(std::int16_t* out, int frames);

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  std::size_t PlayingCount() const;

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    double position = 0.0;  // in the clip's samples
    double step = 1.0;      // clip samples per output frame
  };
  // The next frame of the mono mix, before the limiter; ends voices that run out.
  float NextFrame();
  VoiceId NextId();

  int sampleRate_;
  int channels_;
  mutable std::mutex lock_;
  std::vector<Voice> voices_;  // capacity kMaxVoices, reserved once
  Limiter limiter_;
  VoiceId lastId_ = kNoVoice;
  bool paused_ = false;
};

}  // namespace stall

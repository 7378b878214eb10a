// A silent AudioOutput for headless runs and tests. Voices play on a clock it is told (Advance),
// so a run is repeatable; it never reads the wall clock and never makes a sound.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace stall {

class NullAudioOutput : public AudioOutput {
 public:
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(VoiceId id, float volume) override;
  void Stop(VoiceId id) override;
  bool IsPlaying(VoiceId id) const override;

  // Moves the clock on; voices whose clips have ended are dropped.
  void Advance(float seconds);

  // What a test or the simulator can observe.
  // The voice's volume, or a negative number when it does not play.
  float VolumeOf(VoiceId id) const;
  // Seconds since the voice started (within the clip for a looping one), or a negative number.
  double PositionOf(VoiceId id) const;
  std::size_t PlayingCount() const { return voices_.size(); }
  // Every successful Play since creation.
  std::size_t PlayCount() const { return playCount_; }

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    float volume;
    bool loop;
    double startTime;
  };

  const Voice* FindVoice(VoiceId id) const;
  bool HasEnded(const Voice& voice) const;

  std::vector<Voice> voices_;
  double clock_ = 0.0;
  VoiceId lastId_ = kNoVoice;
  std::size_t playCount_ = 0;
};

}  // namespace stall

// Plays synthesised clips through Web Audio: one AudioBuffer per clip, one buffer source per voice.
// Silent until the player's first touch unlocks sound: an effect asked for before that is not
// played, music starts when sound does. Suspended while the game is paused.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace stall {

class WebAudioOutput : public AudioOutput {
 public:
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(VoiceId id, float volume) override;
  void Stop(VoiceId id) override;
  bool IsPlaying(VoiceId id) const override;

 private:
  int BufferFor(const std::shared_ptr<const AudioClip>& clip);

  std::map<const AudioClip*, int> buffers_;
  std::vector<std::shared_ptr<const AudioClip>> keepAlive_;
  int nextBuffer_ = 1;
  VoiceId nextVoice_ = 1;
};

}  // namespace stall

// Plays synthesised clips through SDL_mixer, one mixer channel per voice.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace stall {

class SdlAudioOutput : public AudioOutput {
 public:
  // Opens the mixer; returns null when there is no audio device (the game then plays silently).
  static std::unique_ptr<SdlAudioOutput> Open();
  ~SdlAudioOutput() override;

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(VoiceId id, float volume) override;
  void Stop(VoiceId id) override;
  bool IsPlaying(VoiceId id) const override;
  // Pauses or resumes every channel (the window hidden or shown).
  void PauseAll(bool paused);

 private:
  SdlAudioOutput(int frequency, int channels);
  struct Converted {
    std::vector<Sint16> samples;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  int ChannelOf(VoiceId id) const;

  int frequency_;
  int outputChannels_;
  std::map<const AudioClip*, Converted> chunks_;
  std::vector<std::shared_ptr<const AudioClip>> keepAlive_;
  std::vector<VoiceId> voiceOnChannel_;
  VoiceId nextVoice_ = 1;
};

}  // namespace stall

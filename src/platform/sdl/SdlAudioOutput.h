// Plays the game's sounds on the computer's audio device: the engine's mixer fills SDL's buffers
// from SDL's audio thread.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/audio/Mixer.h"

namespace stall {

class SdlAudioOutput : public AudioOutput {
 public:
  // Opens the default device; returns null when there is none (the game then plays silently).
  static std::unique_ptr<SdlAudioOutput> Open();
  ~SdlAudioOutput() override;

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(VoiceId id, float volume) override { mixer_.SetVolume(id, volume); }
  void Stop(VoiceId id) override { mixer_.Stop(id); }
  bool IsPlaying(VoiceId id) const override { return mixer_.IsPlaying(id); }
  // Pauses or resumes every voice (the window hidden or shown).
  void PauseAll(bool paused) { mixer_.SetPaused(paused); }

 private:
  SdlAudioOutput(int frequency, int channels) : mixer_(frequency, channels) {}
  static void Fill(void* self, Uint8* stream, int bytes);

  Mixer mixer_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace stall

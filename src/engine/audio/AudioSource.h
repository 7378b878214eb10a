// A node's playable sound: one clip, a volume, a loop flag, and at most one voice at a time.
// Plays through the AudioOutput it is given; without an output or a clip it stays silent.
// Must not own the output: the engine's backend outlives every scene.
#pragma once

#include <memory>

#include <string>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace stall {

class AudioSource : public Component, public Configurable {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // Where voices go; a voice of the previous output is stopped first. May be null.
  void SetOutput(AudioOutput* output);
  AudioOutput* Output() const { return output_; }

  // Takes effect at the next Play.
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // Clamped to 0..1 (NaN is 0); a playing voice follows at once.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }

  // Starts the clip from its beginning, ending the voice this source was playing.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds of the clip; 0 without one.
  float ClipLength() const;

  // Layout keys: "clip" (a sound under assets/sounds/), "loop", "volume".
  void Configure(const LayoutContext& layout) override;
  // Takes the engine's output and the layout's clip when the node first wakes.
  void Awake() override;

  std::unique_ptr<Component> Clone() const override;
  // A disabled or destroyed source falls silent.
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  AudioOutput* output_ = nullptr;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  VoiceId voice_ = kNoVoice;
  std::string clipName_;
};

}  // namespace stall

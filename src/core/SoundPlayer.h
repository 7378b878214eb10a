// Plays one clip as a short effect or as background music at the volumes the whole program shares.
// The two shared volumes and their notifications are class-level; enabled players follow them.
// Must not save anything: every scene start resets both volumes to full with Init() and takes the
// music switch from the save (the switch only silences music; the volumes stay as they are).
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Delegate.h"
#include "engine/audio/AudioSource.h"

namespace stall {

class SoundPlayer : public Component, public Configurable {
 public:
  enum class SoundMode { EFFECT = 0, BACKGROUND = 1 };

  // Set by the layout; may be null, then the player is silent.
  AudioSource* audioSource = nullptr;
  // How the player was last started.
  SoundMode soundMode = SoundMode::EFFECT;

  // Told after the shared effect or background volume is set.
  static inline Event<> OnEffectVolumeChanged;
  static inline Event<> OnBackgroundVolumeChanged;

  SoundPlayer() = default;
  SoundPlayer(const SoundPlayer&) = delete;
  ~SoundPlayer() override;

  // Both shared volumes to 1.0 and the saved music switch; called at every scene start before anything plays.
  static void Init();
  // Music off leaves the effects as they are; tells OnBackgroundVolumeChanged.
  static void SetMusicOn(bool on);
  static bool MusicOn() { return musicOn_; }
  // What music plays at: the background volume, or 0 with the music switch off.
  static float MusicVolume() { return musicOn_ ? backgroundSoundVolume_ : 0.0f; }
  // Stores the effect volume (clamped to 0..1), then tells OnEffectVolumeChanged.
  static void SetEffectSoundVolume(float value);
  // Stores the background volume (clamped to 0..1), then tells OnBackgroundVolumeChanged.
  static void SetBackgroundMusicVolume(float value);
  static float EffectSoundVolume() { return effectSoundVolume_; }
  static float BackgroundSoundVolume() { return backgroundSoundVolume_; }

  // Restarts the clip from its beginning at the effect volume.
  void PlayEffectSound();
  // Plays the clip at the background volume.
  void PlayBackgroundSound();
  void Stop();

  // Layout key "audioSource": a node with an AudioSource; the player's own node when absent.
  void Configure(const LayoutContext& layout) override;

  // An enabled player follows the shared volumes; a disabled one does not.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleEffectVolumeChanged();
  void HandleBackgroundVolumeChanged();

  static inline float effectSoundVolume_ = 1.0f;
  static inline float backgroundSoundVolume_ = 1.0f;
  static inline bool musicOn_ = true;
  bool registered_ = false;
};

}  // namespace stall

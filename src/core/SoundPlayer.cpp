/*
 * Plays one audio source in one of two modes and keeps its volume in step with class-level
 * settings. A setter stores the shared value and then invokes an event; each enabled player
 * handles it and touches its source only if it was last started in the matching mode. The music
 * switch travels over the background volume's event, so both reach the source through
 * MusicVolume().
 */
#include "core/SoundPlayer.h"

#include "core/PlayerOptions.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace stall {

namespace {
float ClampVolume(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }
}  // namespace

SoundPlayer::~SoundPlayer() {
  // A player destroyed without being disabled must not stay in the class-level lists.
  if (registered_) OnDisable();
}

void SoundPlayer::Init() {
  // Assigned without invoking the events, so a source already playing keeps its volume until the
  // next setter call or start.
  effectSoundVolume_ = 1.0f;
  backgroundSoundVolume_ = 1.0f;
  musicOn_ = PlayerOptions::LoadMusicOn();
}

void SoundPlayer::SetMusicOn(bool on) {
  musicOn_ = on;
  OnBackgroundVolumeChanged.Invoke();
}

void SoundPlayer::SetEffectSoundVolume(float value) {
  effectSoundVolume_ = ClampVolume(value);
  OnEffectVolumeChanged.Invoke();
}

void SoundPlayer::SetBackgroundMusicVolume(float value) {
  backgroundSoundVolume_ = ClampVolume(value);
  OnBackgroundVolumeChanged.Invoke();
}

void SoundPlayer::PlayEffectSound() {
  // The mode is set before the null check and before playing, since the volume handlers use it to
  // decide which shared volume this player follows.
  soundMode = SoundMode::EFFECT;
  if (audioSource == nullptr) return;
  audioSource->Stop();
  audioSource->SetVolume(effectSoundVolume_);
  audioSource->Play();
}

void SoundPlayer::PlayBackgroundSound() {
  soundMode = SoundMode::BACKGROUND;
  if (audioSource == nullptr) return;
  // With music off the clip still starts, at volume 0, so switching music on later makes it
  // audible without a restart.
  audioSource->SetVolume(MusicVolume());
  audioSource->Play();
}

void SoundPlayer::Stop() {
  if (audioSource != nullptr) audioSource->Stop();
}

void SoundPlayer::OnEnable() {
  // The flag keeps a repeated enable from adding the handlers twice.
  if (registered_) return;
  OnEffectVolumeChanged.Add(Delegate<>::Bind<&SoundPlayer::HandleEffectVolumeChanged>(this));
  OnBackgroundVolumeChanged.Add(Delegate<>::Bind<&SoundPlayer::HandleBackgroundVolumeChanged>(this));
  registered_ = true;
}

void SoundPlayer::OnDisable() {
  if (!registered_) return;
  // Built from the same method and object as in OnEnable, so that it matches the delegate added
  // there.
  OnEffectVolumeChanged.Remove(Delegate<>::Bind<&SoundPlayer::HandleEffectVolumeChanged>(this));
  OnBackgroundVolumeChanged.Remove(Delegate<>::Bind<&SoundPlayer::HandleBackgroundVolumeChanged>(this));
  registered_ = false;
}

void SoundPlayer::HandleEffectVolumeChanged() {
  if (audioSource != nullptr && soundMode == SoundMode::EFFECT) audioSource->SetVolume(effectSoundVolume_);
}

void SoundPlayer::HandleBackgroundVolumeChanged() {
  if (audioSource != nullptr && soundMode == SoundMode::BACKGROUND) audioSource->SetVolume(MusicVolume());
}

void SoundPlayer::Configure(const LayoutContext& layout) {
  audioSource = layout.Has("audioSource") ? layout.OptionalComponentRef<AudioSource>("audioSource")
                                          : layout.Owner().GetComponent<AudioSource>();
}

}  // namespace stall

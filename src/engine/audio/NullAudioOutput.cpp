/*
 * Keeps the books for voices without producing samples. Play stamps each voice with the current
 * clock_, and HasEnded compares the time since then with the clip's length, so only Advance can
 * make a voice run out. The queries go through IsPlaying, which treats an ended voice like an
 * unknown one.
 */
#include "engine/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace stall {

VoiceId NullAudioOutput::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  ++lastId_;
  if (lastId_ == kNoVoice) ++lastId_;  // wrapped around
  voices_.push_back({lastId_, clip, volume, loop, clock_});
  ++playCount_;
  return lastId_;
}

void NullAudioOutput::SetVolume(VoiceId id, float volume) {
  for (auto& voice : voices_) {
    if (voice.id == id && !HasEnded(voice)) voice.volume = volume;
  }
}

void NullAudioOutput::Stop(VoiceId id) {
  std::erase_if(voices_, [id](const Voice& voice) { return voice.id == id; });
}

bool NullAudioOutput::IsPlaying(VoiceId id) const {
  const Voice* voice = FindVoice(id);
  return voice != nullptr && !HasEnded(*voice);
}

void NullAudioOutput::Advance(float seconds) {
  // A NaN added to clock_ would stay there and spoil every later comparison.
  if (!std::isfinite(seconds) || seconds <= 0.0f) return;
  clock_ += seconds;
  std::erase_if(voices_, [this](const Voice& voice) { return HasEnded(voice); });
}

float NullAudioOutput::VolumeOf(VoiceId id) const {
  return IsPlaying(id) ? FindVoice(id)->volume : -1.0f;
}

double NullAudioOutput::PositionOf(VoiceId id) const {
  if (!IsPlaying(id)) return -1.0;
  const Voice& voice = *FindVoice(id);
  const double elapsed = clock_ - voice.startTime;
  const double length = voice.clip->Length();
  // A one-second loop is at 0.5 after 2.5 seconds. The length check keeps fmod from dividing by
  // zero, which gives NaN.
  return voice.loop && length > 0.0 ? std::fmod(elapsed, length) : elapsed;
}

const NullAudioOutput::Voice* NullAudioOutput::FindVoice(VoiceId id) const {
  for (const auto& voice : voices_) {
    if (voice.id == id) return &voice;
  }
  return nullptr;
}

bool NullAudioOutput::HasEnded(const Voice& voice) const {
  if (voice.loop) return false;
  return clock_ - voice.startTime >= static_cast<double>(voice.clip->Length());
}

}  // namespace stall

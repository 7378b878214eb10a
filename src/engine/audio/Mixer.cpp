/*
 * Mixes the voices in voices_ to one mono value per output frame. Play, SetVolume and Stop edit
 * that list under lock_, and Render holds the same lock for a whole buffer while it pulls values
 * from NextFrame and passes them through the limiter. NextFrame and NextId take no lock
 * themselves, so their caller must already hold it. A voice that runs out stays listed until the
 * next NextFrame call removes it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace stall {

// sampleRate_ is declared before limiter_, so the limiter gets the rate already raised to at least
// 1.
Mixer::Mixer(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 1)),
      channels_(std::max(channels, 1)),
      limiter_(kCeiling, kReleaseSeconds, sampleRate_) {
  voices_.reserve(kMaxVoices);
}

VoiceId Mixer::NextId() {
  ++lastId_;
  if (lastId_ == kNoVoice) ++lastId_;  // wrapped around
  return lastId_;
}

VoiceId Mixer::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->Samples().empty()) return kNoVoice;
  std::lock_guard<std::mutex> guard(lock_);
  // New voices go to the back, so the front is the oldest. Removing it before the push keeps the
  // list within its reserved capacity.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  Voice voice;
  voice.id = NextId();
  voice.clip = clip;
  voice.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  voice.loop = loop;
  // A 22050 Hz clip on a 44100 Hz output steps 0.5 sample per frame.
  voice.step = static_cast<double>(clip->SampleRate()) / sampleRate_;
  voices_.push_back(std::move(voice));
  return lastId_;
}

void Mixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard<std::mutex> guard(lock_);
  for (Voice& voice : voices_) {
    if (voice.id == id) voice.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  }
}

void Mixer::Stop(VoiceId id) {
  if (id == kNoVoice) return;
  std::lock_guard<std::mutex> guard(lock_);
  std::erase_if(voices_, [id](const Voice& voice) { return voice.id == id; });
}

bool Mixer::IsPlaying(VoiceId id) const {
  if (id == kNoVoice) return false;
  std::lock_guard<std::mutex> guard(lock_);
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& voice) { return voice.id == id; });
}

std::size_t Mixer::PlayingCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return voices_.size();
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard<std::mutex> guard(lock_);
  paused_ = paused;
}

float Mixer::NextFrame() {
  float sum = 0.0f;
  bool ended = false;
  for (Voice& voice : voices_) {
    const std::vector<float>& samples = voice.clip->Samples();
    const double count = static_cast<double>(samples.size());
    if (voice.position >= count) {
      ended = true;
      continue;
    }
    // Linear between neighbours: clips are synthesised at a lower rate than the output's.
    const std::size_t i = static_cast<std::size_t>(voice.position);
    const float t = static_cast<float>(voice.position - static_cast<double>(i));
    const float a = samples[i];
    // At position 2.25 the result is three quarters of sample 2 and one quarter of sample 3. Past
    // the last sample a loop blends into its first one, and other voices fade to zero.
    const float b = i + 1 < samples.size() ? samples[i + 1] : (voice.loop ? samples[0] : 0.0f);
    sum += (a + (b - a) * t) * voice.volume;
    voice.position += voice.step;
    if (voice.position >= count && voice.loop) voice.position -= count;
  }
  // Removal waits until the loop is over, since erasing inside it would invalidate its iterators.
  if (ended) {
    std::erase_if(voices_, [](const Voice& voice) {
      return voice.position >= static_cast<double>(voice.clip->Samples().size());
    });
  }
  return sum;
}

void Mixer::Render(float* out, int frames) {
  std::lock_guard<std::mutex> guard(lock_);
  for (int f = 0; f < frames; ++f) {
    const float sample = paused_ ? 0.0f : limiter_.Process(NextFrame());
    for (int c = 0; c < channels_; ++c) out[f * channels_ + c] = sample;
  }
}

void Mixer::Render(std::int16_t* out, int frames) {
  std::lock_guard<std::mutex> guard(lock_);
  for (int f = 0; f < frames; ++f) {
    const float sample = paused_ ? 0.0f : limiter_.Process(NextFrame());
    const auto value = static_cast<std::int16_t>(std::lrint(sample * 32767.0f));
    for (int c = 0; c < channels_; ++c) out[f * channels_ + c] = value;
  }
}

}  // namespace stall

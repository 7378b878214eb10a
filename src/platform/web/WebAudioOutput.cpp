#include "platform/web/WebAudioOutput.h"

#include <algorithm>

extern "C" {
int stall_audio_running();
int stall_audio_buffer(int id, const float* samples, int count, int sampleRate);
int stall_audio_play(unsigned voice, int bufferId, float volume, int loop);
void stall_audio_volume(unsigned voice, float volume);
void stall_audio_stop(unsigned voice);
int stall_audio_playing(unsigned voice);
}

namespace stall {

int WebAudioOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second;
  const int id = nextBuffer_++;
  const auto& samples = clip->Samples();
  if (!stall_audio_buffer(id, samples.data(), static_cast<int>(samples.size()), clip->SampleRate())) return 0;
  // The map is keyed by address: the clip must stay alive as long as its entry.
  keepAlive_.push_back(clip);
  buffers_.emplace(clip.get(), id);
  return id;
}

VoiceId WebAudioOutput::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->Samples().empty()) return kNoVoice;
  // Music asked for while sound is locked or paused waits in the context and is heard once it
  // runs; an effect from then would come late, all at once.
  if (!loop && !stall_audio_running()) return kNoVoice;
  const int buffer = BufferFor(clip);
  if (buffer == 0) return kNoVoice;
  const VoiceId id = nextVoice_++;
  if (nextVoice_ == kNoVoice) nextVoice_ = 1;
  if (!stall_audio_play(id, buffer, std::clamp(volume, 0.0f, 1.0f), loop ? 1 : 0)) return kNoVoice;
  return id;
}

void WebAudioOutput::SetVolume(VoiceId id, float volume) {
  if (id != kNoVoice) stall_audio_volume(id, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioOutput::Stop(VoiceId id) {
  if (id != kNoVoice) stall_audio_stop(id);
}

bool WebAudioOutput::IsPlaying(VoiceId id) const { return id != kNoVoice && stall_audio_playing(id) != 0; }

}  // namespace stall

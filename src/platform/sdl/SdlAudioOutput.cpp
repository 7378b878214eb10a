#include "platform/sdl/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace stall {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("no sound: ") + Mix_GetError());
    return nullptr;
  }
  int frequency = 44100;
  Uint16 format = 0;
  int channels = 2;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(24);
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(frequency, channels));
}

SdlAudioOutput::SdlAudioOutput(int frequency, int channels)
    : frequency_(frequency), outputChannels_(channels), voiceOnChannel_(24, kNoVoice) {}

SdlAudioOutput::~SdlAudioOutput() {
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  // Resample (nearest, clips are synthesised and smooth) and spread mono to every channel.
  const auto& in = clip->Samples();
  const double ratio = static_cast<double>(clip->SampleRate()) / frequency_;
  const std::size_t frames = static_cast<std::size_t>(in.size() / ratio);
  Converted converted;
  converted.samples.resize(frames * outputChannels_);
  for (std::size_t f = 0; f < frames; ++f) {
    const std::size_t src = std::min(in.size() - 1, static_cast<std::size_t>(f * ratio));
    const float v = std::clamp(in[src], -1.0f, 1.0f);
    const Sint16 s = static_cast<Sint16>(std::lrint(v * 32767.0f));
    for (int c = 0; c < outputChannels_; ++c) converted.samples[f * outputChannels_ + c] = s;
  }
  converted.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.samples.data()),
                                      static_cast<Uint32>(converted.samples.size() * sizeof(Sint16)));
  keepAlive_.push_back(clip);
  auto [it, inserted] = chunks_.emplace(clip.get(), std::move(converted));
  return it->second.chunk;
}

VoiceId SdlAudioOutput::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->Samples().empty()) return kNoVoice;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return kNoVoice;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(voiceOnChannel_.size())) return kNoVoice;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  const VoiceId id = nextVoice_++;
  voiceOnChannel_[channel] = id;
  return id;
}

int SdlAudioOutput::ChannelOf(VoiceId id) const {
  if (id == kNoVoice) return -1;
  for (std::size_t c = 0; c < voiceOnChannel_.size(); ++c) {
    if (voiceOnChannel_[c] == id) return static_cast<int>(c);
  }
  return -1;
}

void SdlAudioOutput::SetVolume(VoiceId id, float volume) {
  const int channel = ChannelOf(id);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioOutput::Stop(VoiceId id) {
  const int channel = ChannelOf(id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voiceOnChannel_[channel] = kNoVoice;
}

bool SdlAudioOutput::IsPlaying(VoiceId id) const {
  const int channel = ChannelOf(id);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioOutput::PauseAll(bool paused) {
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace stall

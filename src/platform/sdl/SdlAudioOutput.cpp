#include "platform/sdl/SdlAudioOutput.h"

#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "platform/sdl/AlsaErrorsMuted.h"

namespace stall {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(kRate, kChannels));
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &SdlAudioOutput::Fill;
  want.userdata = output.get();
  // No changes allowed: SDL converts to whatever the device takes, so the mixer keeps one format.
  SDL_AudioSpec have{};
  {
    AlsaErrorsMuted quiet;  // ALSA's probe lines without a sound card: the warning says it once
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (output->device_ == 0) {
    Log::Warning(std::string("no sound device, the game plays silently (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing waits for a running callback, so the mixer outlives every call into it.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

VoiceId SdlAudioOutput::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  return mixer_.Play(clip, volume, loop);
}

void SdlAudioOutput::Fill(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  const int frameBytes = static_cast<int>(sizeof(std::int16_t)) * kChannels;
  output->mixer_.Render(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes);
}

}  // namespace stall

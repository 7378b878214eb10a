/*
 * Steers one voice on a borrowed output. Configure stores the layout's settings, Awake turns the
 * clip name into a clip, and Play trades the old voice for a new one. The voice id means something
 * only to the output that gave it, so Stop runs before the output changes or the source goes away.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace stall {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetOutput(AudioOutput* output) {
  if (output == output_) return;
  Stop();
  output_ = output;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (output_ != nullptr && voice_ != kNoVoice) output_->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  Stop();
  if (output_ == nullptr || !clip_) return;
  voice_ = output_->Play(clip_, volume_, loop_);
}

void AudioSource::Stop() {
  if (output_ != nullptr && voice_ != kNoVoice) output_->Stop(voice_);
  voice_ = kNoVoice;
}

bool AudioSource::IsPlaying() const {
  return output_ != nullptr && voice_ != kNoVoice && output_->IsPlaying(voice_);
}

float AudioSource::ClipLength() const { return clip_ ? clip_->Length() : 0.0f; }

std::unique_ptr<Component> AudioSource::Clone() const {
  auto copy = std::make_unique<AudioSource>();
  // The voice is left out, or stopping the copy would silence the original.
  copy->output_ = output_;
  copy->clip_ = clip_;
  copy->volume_ = volume_;
  copy->loop_ = loop_;
  copy->clipName_ = clipName_;
  return copy;
}

void AudioSource::Configure(const LayoutContext& layout) {
  clipName_ = layout.Text("clip");
  loop_ = layout.Bool("loop", loop_);
  SetVolume(layout.Float("volume", volume_));
}

void AudioSource::Awake() {
  Engine* engine = GetEngine();
  if (!engine) return;
  if (!output_) SetOutput(engine->Audio());
  // A clip set before waking wins over the layout's name.
  if (!clip_ && !clipName_.empty()) clip_ = engine->LoadClip(clipName_);
}

}  // namespace stall

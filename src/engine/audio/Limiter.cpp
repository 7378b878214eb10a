#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace stall {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling_(std::clamp(ceiling, 0.01f, 1.0f)),
      release_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 0.001f) * static_cast<float>(std::max(sampleRate, 1))))) {}

float Limiter::Process(float sample) {
  if (!std::isfinite(sample)) sample = 0.0f;
  const float magnitude = std::fabs(sample);
  const float wanted = magnitude > ceiling_ ? ceiling_ / magnitude : 1.0f;
  // Down at once, so the peak itself is caught; back up slowly, so the gain does not flutter.
  if (wanted < gain_) gain_ = wanted;
  else gain_ += (wanted - gain_) * release_;
  // The smooth way back may overshoot the wanted gain by a rounding; the clamp keeps the promise.
  return std::clamp(sample * gain_, -ceiling_, ceiling_);
}

}  // namespace stall

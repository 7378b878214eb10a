/*
 * Builds a clip and works out its length; the constructor's refusal of rates of zero or below is
 * what lets Length divide without a check.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace stall {

AudioClip::AudioClip(std::string name, std::int32_t sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  if (sampleRate_ <= 0) {
    throw std::invalid_argument("audio clip " + name_ + ": sample rate must be positive");
  }
}

float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

}  // namespace stall

// A sound held in memory: mono float PCM in [-1, 1] at one sample rate.
// Immutable once built, so sources and backends share it through shared_ptr<const AudioClip>.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stall {

class AudioClip {
 public:
  // Throws std::invalid_argument for a sample rate that is not positive.
  AudioClip(std::string name, std::int32_t sampleRate, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  std::int32_t SampleRate() const { return sampleRate_; }
  const std::vector<float>& Samples() const { return samples_; }
  // Seconds of sound.
  float Length() const;

 private:
  std::string name_;
  std::int32_t sampleRate_;
  std::vector<float> samples_;
};

}  // namespace stall

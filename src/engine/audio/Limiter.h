// Keeps a mix under full scale: a sample that would pass the ceiling turns the gain down at once, so
// no sample ever does, and the gain comes back up smoothly once the peaks are gone.
// Works on one channel of samples in order; holds no buffer and allocates nothing.
#pragma once

namespace stall {

class Limiter {
 public:
  // ceiling: the largest magnitude let out (below 1.0 leaves room for the conversion's rounding);
  // releaseSeconds: about how long the gain takes to come back after a peak.
  Limiter(float ceiling, float releaseSeconds, int sampleRate);

  // The sample at the current gain, never louder than the ceiling.
  float Process(float sample);
  // The gain now: 1 when nothing was too loud lately.
  float Gain() const { return gain_; }

 private:
  float ceiling_;
  float release_;  // share of the way back to the wanted gain per sample
  float gain_ = 1.0f;
};

}  // namespace stall

// While one lives, the ALSA library keeps its error lines to itself. SDL probes ALSA's default
// device when it opens sound, and on a machine without a sound card that prints about eight
// "ALSA lib ..." lines before the game's own one-line warning says the same thing. Only for that
// probe: later ALSA errors (a device lost while playing) print as usual.
#pragma once

namespace stall {

class AlsaErrorsMuted {
 public:
  AlsaErrorsMuted();
  ~AlsaErrorsMuted();
  AlsaErrorsMuted(const AlsaErrorsMuted&) = delete;
  AlsaErrorsMuted& operator=(const AlsaErrorsMuted&) = delete;
};

}  // namespace stall

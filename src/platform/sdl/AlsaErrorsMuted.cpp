#include "platform/sdl/AlsaErrorsMuted.h"

#include <alsa/asoundlib.h>

namespace stall {

namespace {

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// SDL loads the same libasound.so.2, so the handler set here is the one its probe reports to.
AlsaErrorsMuted::AlsaErrorsMuted() { snd_lib_error_set_handler(&DropAlsaError); }

// Null puts ALSA's own handler (stderr) back.
AlsaErrorsMuted::~AlsaErrorsMuted() { snd_lib_error_set_handler(nullptr); }

}  // namespace stall

// Our own small synthesiser: turns a sound definition (assets/sounds/<name>.json) into a clip.
// Output is deterministic: the same definition gives the same samples, noise included.
// Renders at load time only, never per frame; never plays anything itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDefinition.h"

namespace stall {

class Resources;

class Synth {
 public:
  // The clip of a checked definition; samples lie in [-1, 1].
  static std::shared_ptr<const AudioClip> Render(const SoundDefinition& definition);
  // Parses and renders JSON text; throws SoundError naming file and key.
  static std::shared_ptr<const AudioClip> RenderText(std::string_view text, const std::string& name,
                                                     const std::string& file);
  // Loads and renders assets/sounds/<name>.json; throws SoundError when it is missing or bad.
  static std::shared_ptr<const AudioClip> Load(const Resources& resources, const std::string& name);
};

}  // namespace stall

/*
 * Opens the font file once for each pixel size asked for and measures text with the same font that
 * a run is drawn with.
 */
#include "platform/sdl/SdlFonts.h"

#include <algorithm>

#include "engine/text/RunPixels.h"

namespace stall {

SdlFonts::~SdlFonts() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* SdlFonts::Font(int pixelSize) {
  // Clamped before the lookup, so sizes 3 and 6 share one entry.
  pixelSize = std::clamp(pixelSize, 6, 400);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  // A failed open is not stored, so the next request tries again.
  if (font) fonts_[pixelSize] = font;
  return font;
}

TTF_Font* SdlFonts::RunFont(const TextRun& run, float fontSize) {
  return Font(RunFontPixels(run, fontSize));
}

float SdlFonts::Width(const TextRun& run, std::string_view text) {
  TTF_Font* font = RunFont(run, fontSize_);
  if (!font || text.empty()) return 0.0f;
  scratch_.assign(text);
  int w = 0;
  TTF_SizeUTF8(font, scratch_.c_str(), &w, nullptr);
  return static_cast<float>(w);
}

}  // namespace stall

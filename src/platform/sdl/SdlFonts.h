// The desktop's Korean font at each pixel size (SDL_ttf), and the widths it gives text, which the
// engine's line breaker asks for. Opened sizes stay open while the renderer lives.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/text/LineBreaker.h"

namespace stall {

class SdlFonts : public TextMeasure {
 public:
  explicit SdlFonts(std::string fontFile) : fontFile_(std::move(fontFile)) {}
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // The font at pixelSize (kept within 6..400); none when the file cannot be opened.
  TTF_Font* Font(int pixelSize);
  // The font a run of a label of this size is drawn with.
  TTF_Font* RunFont(const TextRun& run, float fontSize);
  // The label's size that Width() measures runs at.
  void MeasureAt(float fontSize) { fontSize_ = fontSize; }
  float Width(const TextRun& run, std::string_view text) override;
  const std::string& File() const { return fontFile_; }

 private:
  std::string fontFile_;
  std::map<int, TTF_Font*> fonts_;
  float fontSize_ = 36.0f;
  std::string scratch_;  // SDL_ttf wants text ending in a zero
};

}  // namespace stall

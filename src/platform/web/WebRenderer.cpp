#include "platform/web/WebRenderer.h"

#include <charconv>

#include "engine/Log.h"

extern "C" {
void stall_gfx_begin();
void stall_gfx_end();
void stall_gfx_clip(float x, float y, float w, float h);
void stall_gfx_fill(float x, float y, float w, float h, float r, float g, float b, float a);
void stall_gfx_sprite_new(int id, const char* path);
int stall_gfx_sprite9(int id, float x, float y, float w, float h, float border, float scale, float r, float g, float b,
                      float a);
int stall_gfx_sprite(int id, float x, float y, float w, float h, float degrees, float r, float g, float b, float a,
                     int flip);
void stall_gfx_text_new(int id, float width, int align, int wrap);
void stall_gfx_text_run(const char* text, float px, float r, float g, float b, float a, int lineBreak);
void stall_gfx_text_done();
void stall_gfx_text_free(int id);
void stall_gfx_text(int id, float x, float y, float w, float h, int align, int valign);
}

namespace stall {

namespace {

// Texts unused this many frames (about ten seconds) are dropped, so changing counters do not pile up.
constexpr std::uint64_t kTextKeepFrames = 600;

void AppendNumber(std::string& out, long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
  out += ',';
}

long Byte(float channel) { return static_cast<long>(channel * 255.0f + 0.5f); }

float RunPixels(const TextRun& run, float fontSize) {
  return run.sizeAbsolute > 0.0f ? run.sizeAbsolute * fontSize / 36.0f : fontSize * run.sizeScale;
}

}  // namespace

void WebRenderer::BeginFrame(Vec2) {
  ++frame_;
  stall_gfx_begin();
}

void WebRenderer::SetClip(Rect clip) { stall_gfx_clip(clip.x, clip.y, clip.w, clip.h); }

void WebRenderer::FillRect(Rect rect, Color color) {
  stall_gfx_fill(rect.x, rect.y, rect.w, rect.h, color.r, color.g, color.b, color.a);
}

int WebRenderer::SpriteId(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  const int id = nextSprite_++;
  auto [it, inserted] = sprites_.emplace(std::string(path), id);
  stall_gfx_sprite_new(id, it->first.c_str());
  return id;
}

void WebRenderer::DrawSprite(const SpriteDraw& draw) {
  if (draw.rect.w < 0.5f || draw.rect.h < 0.5f || draw.color.a <= 0.0f) return;
  const int id = SpriteId(draw.sprite);
  const int drawn =
      draw.border > 0.0f
          ? stall_gfx_sprite9(id, draw.rect.x, draw.rect.y, draw.rect.w, draw.rect.h, draw.border, draw.borderScale,
                              draw.color.r, draw.color.g, draw.color.b, draw.color.a)
          : stall_gfx_sprite(id, draw.rect.x, draw.rect.y, draw.rect.w, draw.rect.h, draw.rotationDegrees,
                             draw.color.r, draw.color.g, draw.color.b, draw.color.a, draw.flipX ? 1 : 0);
  if (drawn >= 0) return;
  if (auto [it, inserted] = warnedSprites_.emplace(std::string(draw.sprite), true); inserted) {
    Log::Warning("sprite " + std::string(draw.sprite) + " could not be drawn (assets/sprites/" +
                 std::string(draw.sprite) + ".svg did not load)");
  }
  FillRect(draw.rect, {1.0f, 0.0f, 1.0f, 0.35f});  // a visible hole, never a crash
}

int WebRenderer::TextId(const TextDraw& draw) {
  keyScratch_.clear();
  AppendNumber(keyScratch_, static_cast<long>(draw.fontSize * 4.0f));
  AppendNumber(keyScratch_, static_cast<long>(draw.rect.w));
  AppendNumber(keyScratch_, static_cast<long>(draw.align));
  keyScratch_ += draw.wrap ? 'w' : 'n';
  for (const TextRun& run : *draw.runs) {
    keyScratch_ += '\x1f';
    keyScratch_ += run.text;
    keyScratch_ += '\x1e';
    AppendNumber(keyScratch_, Byte(run.color.r));
    AppendNumber(keyScratch_, Byte(run.color.g));
    AppendNumber(keyScratch_, Byte(run.color.b));
    AppendNumber(keyScratch_, Byte(run.color.a));
    AppendNumber(keyScratch_, static_cast<long>(RunPixels(run, draw.fontSize) * 4.0f));
    if (run.lineBreakAfter) keyScratch_ += '\n';
  }
  if (auto it = texts_.find(keyScratch_); it != texts_.end()) {
    it->second.lastFrame = frame_;
    return it->second.id;
  }
  const int id = nextText_++;
  texts_.emplace(keyScratch_, CachedText{id, frame_});
  stall_gfx_text_new(id, draw.rect.w, static_cast<int>(draw.align), draw.wrap ? 1 : 0);
  for (const TextRun& run : *draw.runs) {
    stall_gfx_text_run(run.text.c_str(), RunPixels(run, draw.fontSize), run.color.r, run.color.g, run.color.b,
                       run.color.a, run.lineBreakAfter ? 1 : 0);
  }
  stall_gfx_text_done();
  return id;
}

void WebRenderer::DrawText(const TextDraw& draw) {
  if (!draw.runs || draw.runs->empty()) return;
  const int id = TextId(draw);
  stall_gfx_text(id, draw.rect.x, draw.rect.y, draw.rect.w, draw.rect.h, static_cast<int>(draw.align),
                 static_cast<int>(draw.valign));
}

void WebRenderer::TrimTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastFrame > kTextKeepFrames) {
      stall_gfx_text_free(it->second.id);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void WebRenderer::EndFrame() {
  if (frame_ % 120 == 0) TrimTexts();
  stall_gfx_end();
}

}  // namespace stall

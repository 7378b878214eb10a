// What a backend draws. The engine walks the tree and hands over finished screen rectangles;
// a backend never sees nodes. All rectangles are in screen pixels with y from the top.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/text/RichText.h"

namespace stall {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct SpriteDraw {
  std::string_view sprite;  // resource path under sprites/, without extension
  Rect rect;                // where it lands, before rotation
  float rotationDegrees = 0.0f;  // counter-clockwise about the rectangle's centre
  Color color;
  bool flipX = false;
  // Nine-slice: corners this many sprite units wide keep their shape, edges and centre stretch.
  float border = 0.0f;
  float borderScale = 1.0f;  // screen pixels per sprite unit for the corners
};

struct TextDraw {
  const std::vector<TextRun>* runs = nullptr;
  Rect rect;
  float fontSize = 36.0f;  // pixels on screen
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = true;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void BeginFrame(Vec2 screenSize) = 0;
  // Clips world drawing to the camera's part of the screen; an empty rect ends the clip.
  virtual void SetClip(Rect clip) = 0;
  virtual void FillRect(Rect rect, Color color) = 0;
  virtual void DrawSprite(const SpriteDraw& draw) = 0;
  virtual void DrawText(const TextDraw& draw) = 0;
  virtual void EndFrame() = 0;
  // A new scene starts: pictures cached for the old one may go.
  virtual void SceneChanged() {}
  // A picture a later scene draws: a backend may start loading it now, so that scene's first
  // frame need not. Drawing stays correct without it.
  virtual void PrepareSprite(std::string_view sprite) { (void)sprite; }
  // Whether the backend has spare time this frame for pictures a hidden part of the scene (a
  // closed window) will draw; when true, the scene hands them over with PrefetchSprite, drawn as
  // they will be drawn, so that showing them rasterises nothing. Drawing stays correct without it.
  virtual bool WantsPrefetch() { return false; }
  virtual void PrefetchSprite(const SpriteDraw& draw) { (void)draw; }
  // A big picture the next scene draws on its first frame, drawn as it will be drawn there: a backend
  // may rasterise it now and keep it through the scene change. False when it cannot this frame (no
  // spare time, still loading): ask again in a later one. Drawing stays correct without it.
  virtual bool PrepareSpriteDraw(const SpriteDraw& draw) {
    (void)draw;
    return true;
  }
};

}  // namespace stall

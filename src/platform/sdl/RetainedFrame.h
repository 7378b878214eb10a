// A frame of copies and fills, recorded while the engine draws and put on screen at its end. On
// SDL's software renderer, which keeps the last frame's pixels, only the part of the screen that
// changed is drawn again and sent to the window; other renderers get the whole frame every time.
// It owns no texture: whoever records a copy keeps its texture alive until the frame has ended.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/DirtyRegion.h"
#include "engine/render/FrameRecord.h"

namespace stall {

class RetainedFrame {
 public:
  // One copy (with a texture) or fill (without).
  struct Primitive {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    bool wholeSource = true;
    SDL_FRect dst{0.0f, 0.0f, 0.0f, 0.0f};
    double angle = 0.0;
    SDL_FPoint center{0.0f, 0.0f};  // of the rotation, from dst's corner
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};  // a texture's colour and alpha mod, or the fill
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool scaled = false;  // not a 1:1 copy (stretched or rotated)
  };

  explicit RetainedFrame(SDL_Renderer* renderer);

  // Starts recording a frame for a screen of this size (a new size draws everything).
  void Begin(int screenWidth, int screenHeight);
  // Clips what is recorded next; an empty rectangle ends the clip.
  void SetClip(const SDL_Rect& clip);
  // contentKey names the pixels of the primitive's texture (0 for a fill).
  void Add(const Primitive& primitive, std::uint64_t contentKey);
  // Draws what changed since the last frame and presents it.
  void End();

  // The screen lost what it showed: the next frame draws everything.
  void InvalidateAll() { drawEverything_ = true; }
  // The recorded textures are going away (a new scene): forget them and draw everything next.
  void Forget();
  // Pixels drawn by the last frame (0 when nothing changed).
  std::int64_t LastDrawnArea() const { return lastDrawnArea_; }

 private:
  void DrawPrimitive(const Primitive& primitive, const SDL_Rect& clip);
  void DrawRegion(const SDL_Rect& area);
  // Grows the dirty region until no scaled copy is cut by one of its rectangles.
  void HoldScaledCopiesWhole();
  void Present();

  SDL_Renderer* renderer_;
  bool software_ = false;
  bool drawEverything_ = true;
  int screenW_ = 0;
  int screenH_ = 0;
  bool clipped_ = false;
  SDL_Rect clip_{0, 0, 0, 0};
  std::vector<Primitive> primitives_;  // index for index with record_'s draws
  FrameRecord record_;
  FrameRecord last_;  // the frame on screen
  DirtyRegion dirty_;
  std::vector<SDL_Rect> rectScratch_;  // the dirty rectangles in SDL's type, for the window update
  std::int64_t lastDrawnArea_ = 0;
};

}  // namespace stall

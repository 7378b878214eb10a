// The small widgets' drawing and event code, kept together because each is a few lines.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/widgets/AspectFitter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"

namespace stall {

void Sprite::Draw(Renderer& renderer, const DrawContext& context) const {
  if (sprite.empty()) return;
  renderer.DrawSprite({sprite, context.rect, context.rotation, color, flipX});
}

void Image::Draw(Renderer& renderer, const DrawContext& context) const {
  // The left edge stays put while the width shrinks, so a gauge empties towards the left.
  Rect rect = context.rect;
  rect.w *= std::clamp(fillAmount, 0.0f, 1.0f);
  if (sprite.empty()) {
    if (color.a > 0.0f) renderer.FillRect(rect, color);
    return;
  }
  renderer.DrawSprite({sprite, rect, context.rotation, color, false, border, context.pixelScale});
}

void Label::SetText(std::string_view text) {
  // Runs carry the colour they were parsed with, so a new base colour needs a fresh parse even for
  // the same text. Assigning color alone does not alter existing runs; SetText must follow. Empty
  // text has no runs and goes through the parse each time, at little cost.
  if (text == text_ && parsedColor_.r == color.r && parsedColor_.g == color.g && parsedColor_.b == color.b &&
      parsedColor_.a == color.a && !runs_.empty()) {
    return;
  }
  text_.assign(text);
  parsedColor_ = color;
  runs_ = ParseRichText(text_, color);
}

void Label::Draw(Renderer& renderer, const DrawContext& context) const {
  if (runs_.empty()) return;
  renderer.DrawText({&runs_, context.rect, fontSize * context.pixelScale, align, valign, wrap});
}

void Slider::SetValue(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

void Slider::Draw(Renderer& renderer, const DrawContext& context) const {
  renderer.FillRect(context.rect, backColor);
  Rect fill = context.rect;
  fill.w *= value_;
  // An empty bar shows just its background.
  if (fill.w <= 0.0f) return;
  if (fillSprite.empty()) {
    renderer.FillRect(fill, fillColor);
    return;
  }
  // Drawn whole, a picture keeps its own proportions: a short sliver or a pill centred on the track.
  const float scale = context.pixelScale > 0.0f ? context.pixelScale : 1.0f;
  // The default border is half the track's height, turned from screen pixels into sprite units: a
  // 40-pixel track at scale 2 gives 10.
  const float border = fillBorder > 0.0f ? fillBorder : context.rect.h * 0.5f / scale;
  renderer.DrawSprite({fillSprite, fill, 0.0f, fillColor, false, border, scale});
}

// Copies the settings but not the listeners, so code must subscribe to the copy itself. A new
// setting has to be added here by hand.
std::unique_ptr<Component> Button::Clone() const {
  auto copy = std::make_unique<Button>();
  copy->interactable = interactable;
  copy->clickAction = clickAction;
  copy->downAction = downAction;
  copy->upAction = upAction;
  copy->hitPadding = hitPadding;
  return copy;
}

// Does nothing without an action name or while the button has no scene.
void Button::RunAction(const std::string& action) {
  if (action.empty()) return;
  Scene* scene = GetScene();
  if (!scene) return;
  scene->Actions().Invoke(action);
}

void Button::PointerDown() {
  if (!interactable) return;
  onPointerDown.Invoke();
  RunAction(downAction);
}

void Button::PointerUp() {
  if (!interactable) return;
  onPointerUp.Invoke();
  RunAction(upAction);
}

// Listeners run before the scene action. interactable is read once at the start, so a listener
// that clears it does not stop the action of this press.
void Button::Press() {
  if (!interactable) return;
  onClick.Invoke();
  RunAction(clickAction);
}

// Blending logarithms makes opposite ratios cancel: twice the reference width and half its height
// at match 0.5 give 2^0 = 1, where a plain average would give 1.25.
float CanvasScaler::ScaleFactor(Vec2 screen) const {
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

Vec2 CanvasScaler::CanvasSize(Vec2 screen) const {
  const float k = ScaleFactor(screen);
  return {screen.x / k, screen.y / k};
}

// Insets arrive in screen pixels and are divided by the scale factor; negative ones count as zero.
// As y points up, the bottom inset moves rect.y and the top one just shortens the height.
Rect CanvasScaler::CanvasRect(Vec2 screen, Insets safeArea) const {
  const Vec2 canvas = CanvasSize(screen);
  Rect rect{-canvas.x * 0.5f, -canvas.y * 0.5f, canvas.x, canvas.y};
  if (!fitSafeArea) return rect;
  const float k = ScaleFactor(screen);
  const float left = std::max(safeArea.left, 0.0f) / k;
  const float right = std::max(safeArea.right, 0.0f) / k;
  const float top = std::max(safeArea.top, 0.0f) / k;
  const float bottom = std::max(safeArea.bottom, 0.0f) / k;
  // Insets wider than the screen leave a zero-size canvas between them.
  const float w = rect.w - left - right;
  const float h = rect.h - top - bottom;
  // When the insets overlap, the canvas collapses to the midpoint between them: width 100 with 60
  // on both sides gives w = -20 and x = -50 + 60 - 10 = 0.
  rect.x = w > 0.0f ? rect.x + left : rect.x + left + w * 0.5f;
  rect.y = h > 0.0f ? rect.y + bottom : rect.y + bottom + h * 0.5f;
  rect.w = std::max(w, 0.0f);
  rect.h = std::max(h, 0.0f);
  return rect;
}

void AspectFitter::Update(float) { Fit(); }

// Under a CanvasScaler the parent size is computed from the screen, otherwise it is the parent's
// own size if positive; failing both, 1920 by 1080 stands in.
void AspectFitter::Fit() {
  Node* node = GetNode();
  Scene* scene = GetScene();
  if (!node || !scene || aspectRatio <= 0.0f) return;
  Vec2 parent{1920.0f, 1080.0f};
  if (Node* p = node->Parent()) {
    if (auto* scaler = p->GetComponent<CanvasScaler>()) parent = scaler->CanvasSize(scene->MainCamera().ScreenSize());
    else if (p->size.x > 0.0f && p->size.y > 0.0f) parent = p->size;
  }
  // A parent wider than the ratio limits the height, otherwise the width. At 16:9, a 2400x1080
  // parent gives 1920x1080 and a 1440x1080 one gives 1440x810.
  if (parent.x / parent.y > aspectRatio) node->size = {parent.y * aspectRatio, parent.y};
  else node->size = {parent.x, parent.x / aspectRatio};
}

}  // namespace stall

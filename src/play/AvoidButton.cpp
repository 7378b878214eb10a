/*
 * Keeps one button's look and its input in step through two separate switches, lit or unlit and
 * enabled or not. Init has to run first, since it finds the button, the image and the optional
 * children that the other methods use. After that a press only shrinks the node, and it is the
 * release that passes the id to the handler.
 */
#include "play/AvoidButton.h"

#include "engine/Delegate.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace stall {

namespace {
constexpr float kPressedScale = 0.9f;
constexpr float kLitBadgeScale = 1.35f;

void ScaleTo(Node* node, float scale) {
  if (node) node->scale = {scale, scale, 1.0f};
}
}  // namespace

void AvoidButton::Init(std::string on, std::string off, PointerDownHandler handler) {
  onSprite = std::move(on);
  offSprite = std::move(off);
  pointerDownHandler = std::move(handler);
  // Has to come before the new lookup, while button still points to the one that was listened to.
  // Without it a second Init could leave two sets of listeners and report one press twice.
  StopListening();
  button = GetNode()->GetComponent<Button>();
  buttonImage = GetNode()->GetComponent<Image>();
  litMark = GetNode()->Find("LitMark");
  badge = GetNode()->Find("Badge");
  order = GetNode()->Find("Order");
  Listen();
  SetEnabled(false);
  ShowOffButton();
}

void AvoidButton::ShowOnButton() {
  if (buttonImage) buttonImage->sprite = onSprite;
  ShowLit(true);
}

void AvoidButton::ShowOffButton() {
  if (buttonImage) buttonImage->sprite = offSprite;
  ShowLit(false);
}

void AvoidButton::ShowLit(bool lit) {
  if (litMark) litMark->SetActive(lit);
  // The scale is set outright and not multiplied, so lighting a lit button again does not grow the
  // badge further.
  const float scale = lit ? kLitBadgeScale : 1.0f;
  ScaleTo(badge, scale);
  ScaleTo(order, scale);
}

void AvoidButton::SetEnabled(bool enabled) {
  isEnabled = enabled;
  if (button) button->interactable = enabled;
  // A finger still down when the button goes off never gets its release here.
  if (!enabled) GetNode()->scale = {1.0f, 1.0f, 1.0f};
}

void AvoidButton::OnPointerDown() {
  if (!isEnabled) return;
  GetNode()->scale = {kPressedScale, kPressedScale, 1.0f};
}

void AvoidButton::OnPointerUp() {
  if (!isEnabled) return;
  // Full size comes back before the handler runs, so that whatever the handler does to this button
  // is not overwritten afterwards.
  GetNode()->scale = {1.0f, 1.0f, 1.0f};
  if (pointerDownHandler) pointerDownHandler(avoidButtonId);
}

void AvoidButton::Listen() {
  if (!button) return;
  button->onPointerDown.Add(Event<>::Listener::Bind<&AvoidButton::OnPointerDown>(this));
  button->onPointerUp.Add(Event<>::Listener::Bind<&AvoidButton::OnPointerUp>(this));
}

void AvoidButton::StopListening() {
  if (!button) return;
  button->onPointerDown.Remove(Event<>::Listener::Bind<&AvoidButton::OnPointerDown>(this));
  button->onPointerUp.Remove(Event<>::Listener::Bind<&AvoidButton::OnPointerUp>(this));
}

void AvoidButton::Configure(const LayoutContext& layout) {
  // The fallback 0 fails the check below, so a missing key is reported like a wrong one.
  avoidButtonId = layout.Int("avoidButtonId", 0);
  if (avoidButtonId < 1) layout.Fail("avoidButtonId", "must be the button's place in the list, counting from 1");
}

void AvoidButton::OnDestroy() { StopListening(); }

std::unique_ptr<Component> AvoidButton::Clone() const {
  auto copy = std::make_unique<AvoidButton>();
  copy->avoidButtonId = avoidButtonId;
  return copy;
}

}  // namespace stall

// One avoid button of the attack-avoid game: lit or unlit picture, pressable or not, and a press
// that counts when the finger is lifted. Must not judge anything: it only reports its id.
// Lit is told by shape as well as colour: a ring around the button and its order badge grown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class Button;
class Image;
class Node;

class AvoidButton : public Component, public Configurable {
 public:
  using PointerDownHandler = std::function<void(std::int32_t)>;

  // Layout: the k-th button of the controller's list has id k, counting from 1.
  std::int32_t avoidButtonId = 0;
  PointerDownHandler pointerDownHandler;
  bool isEnabled = false;
  Button* button = nullptr;
  Image* buttonImage = nullptr;
  std::string onSprite;
  std::string offSprite;
  // Children found at Init by name, both optional: "LitMark" shown while lit, "Badge" and "Order"
  // (the button's number) grown while lit.
  Node* litMark = nullptr;
  Node* badge = nullptr;
  Node* order = nullptr;

  // Stores the pictures and the handler, finds the button and image on its node, then turns
  // itself off: not pressable, unlit.
  void Init(std::string onSprite, std::string offSprite, PointerDownHandler pointerDownHandler);
  // The lit picture, the ring and the grown badge.
  void ShowOnButton();
  // The unlit picture, no ring, the badge at its size.
  void ShowOffButton();
  // Pressable or not; the button's interactable flag follows. Turning off also undoes a half press.
  void SetEnabled(bool enabled);
  // Finger down on an enabled button: shrinks it to 0.9.
  void OnPointerDown();
  // Finger up on an enabled button: full size again, then the handler with the id.
  void OnPointerUp();

  // Key: avoidButtonId.
  void Configure(const LayoutContext& layout) override;
  // Stops listening to its button.
  void OnDestroy() override;
  // The id only; a copy finds its own button and image at Init.
  std::unique_ptr<Component> Clone() const override;

 private:
  void ShowLit(bool lit);
  void Listen();
  void StopListening();
};

}  // namespace stall

// A modal text window that stays in the scene and is shown again and again: a message, an optional
// title and face, and one caller-supplied result handler told OK (true) or close (false).
// Must not decide what a message means or chain windows itself: callers do that in their handlers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class Image;
class Label;
class Node;

class MessageWindow : public Component, public Configurable, public ActionSource {
 public:
  // Told true for OK and false for close.
  using ResultHandler = std::function<void(bool result)>;

  // Layout references; faceImage and titleLabel may be absent.
  Node* window = nullptr;
  Image* faceImage = nullptr;
  Label* titleLabel = nullptr;
  Label* messageLabel = nullptr;
  ResultHandler resultHandler;

  // Shows the window.
  void OpenWindow();
  // Hides the window and empties the title (when there is one) and the message.
  void CloseWindow();
  // Puts the picture into the face image and sizes the image to the picture's own pixel size.
  void SetFace(std::string_view sprite);
  // Sets the title when the window has a title label.
  void SetTitle(std::string_view title);
  // Replaces the handler (an empty one too), sets the text and opens; an earlier handler is dropped uncalled.
  void ShowMessage(std::string_view msg, ResultHandler resultHandler);
  // Closes, then tells the handler true.
  void OnOkButtonClick();
  // Closes, then tells the handler false.
  void OnCloseButtonClick();

  // For state lines and tests.
  bool IsOpen() const;
  std::string TitleText() const;
  std::string MessageText() const;

  // Keys: window (this node when absent), faceImage, titleLabel (both optional), messageLabel.
  void Configure(const LayoutContext& layout) override;
  // "OpenWindow", "CloseWindow", "SetTitle", "ShowMessage" (no handler), "OnOkButtonClick",
  // "OnCloseButtonClick"; nodes window, titleLabel, messageLabel, faceImage.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  void Answer(bool result);
};

}  // namespace stall

/*
 * Shows one reusable window and passes the player's answer to the handler given with the latest
 * message. ShowMessage stores the handler, fills in the text and opens; OK and close both end in
 * Answer, which closes before it calls the handler. The labels, the face and the window node come
 * from Configure, which has to run before RegisterActions so that the nodes it found can be
 * registered.
 */
#include "engine/widgets/MessageWindow.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace stall {

namespace {

// The number of an SVG root attribute such as width="180"; nothing when absent or unreadable.
std::optional<float> SvgAttribute(std::string_view svg, std::string_view name) {
  // The leading space keeps "width" from matching inside a longer name such as "stroke-width".
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = svg.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const char* first = svg.data() + at + key.size();
  const char* last = svg.data() + svg.size();
  float value = 0.0f;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // Parsing stops at the first character that is not part of the number, so "180px" gives 180.
  // Zero and negative sizes count as absent.
  if (ec != std::errc() || ptr == first || value <= 0.0f) return std::nullopt;
  return value;
}

}  // namespace

void MessageWindow::OpenWindow() {
  if (window) window->Show();
}

void MessageWindow::CloseWindow() {
  if (window) window->Hide();
  // Emptied so that a later message shown without a title does not appear under the old one; a
  // title therefore has to be set again after each close.
  if (titleLabel) titleLabel->SetText("");
  if (messageLabel) messageLabel->SetText("");
}

void MessageWindow::SetFace(std::string_view sprite) {
  if (!faceImage) return;
  // Set before the engine check, so without an engine the picture still changes and only the
  // sizing is skipped.
  faceImage->sprite = std::string(sprite);
  Engine* engine = GetEngine();
  if (!engine) return;
  // The picture's own size sits in its SVG header; a picture without one keeps the layout's size.
  const std::optional<std::string> svg = engine->GetResources().LoadText(
      std::string(Resources::kSpriteFolder) + std::string(sprite), ".svg");
  if (!svg) {
    Log::Warning("MessageWindow: face picture \"" + std::string(sprite) + "\" not found");
    return;
  }
  const std::string_view text = *svg;
  const std::size_t open = text.find("<svg");
  if (open == std::string_view::npos) return;
  // Only the root tag is searched, so a width on an inner shape is not mistaken for the picture's.
  // Without a ">" the length is huge and substr cuts it at the end of the text.
  const std::string_view head = text.substr(open, text.find('>', open) - open);
  const auto width = SvgAttribute(head, "width");
  const auto height = SvgAttribute(head, "height");
  if (width && height) faceImage->GetNode()->size = Vec2{*width, *height};
}

void MessageWindow::SetTitle(std::string_view title) {
  if (titleLabel) titleLabel->SetText(title);
}

void MessageWindow::ShowMessage(std::string_view msg, ResultHandler handler) {
  resultHandler = std::move(handler);
  if (messageLabel) messageLabel->SetText(msg);
  OpenWindow();
}

void MessageWindow::OnOkButtonClick() { Answer(true); }

void MessageWindow::OnCloseButtonClick() { Answer(false); }

void MessageWindow::Answer(bool result) {
  // Closing comes first because a handler may call ShowMessage; closing afterwards would hide that
  // new message and blank its text.
  CloseWindow();
  if (!resultHandler) return;
  // A handler may show the next message here, replacing resultHandler while it runs.
  const ResultHandler handler = resultHandler;
  handler(result);
}

bool MessageWindow::IsOpen() const { return window && window->IsActiveSelf(); }

std::string MessageWindow::TitleText() const { return titleLabel ? titleLabel->Text() : std::string(); }

std::string MessageWindow::MessageText() const { return messageLabel ? messageLabel->Text() : std::string(); }

void MessageWindow::Configure(const LayoutContext& layout) {
  window = layout.Has("window") ? &layout.NodeRef("window") : &layout.Owner();
  faceImage = layout.OptionalComponentRef<Image>("faceImage");
  titleLabel = layout.OptionalComponentRef<Label>("titleLabel");
  messageLabel = &layout.ComponentRef<Label>("messageLabel");
}

// The actions capture this, so they must not run once the window is gone.
void MessageWindow::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  r.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  r.Register(prefix + "SetTitle", [this, name = prefix + "SetTitle"](const ActionArgs& args) {
    SetTitle(ActionRegistry::TextArg(args, 0, name));
  });
  r.Register(prefix + "ShowMessage", [this, name = prefix + "ShowMessage"](const ActionArgs& args) {
    // The empty handler also replaces one left by an earlier caller, so answering this message
    // calls nobody.
    ShowMessage(ActionRegistry::TextArg(args, 0, name), {});
  });
  r.Register(prefix + "OnOkButtonClick", [this](const ActionArgs&) { OnOkButtonClick(); });
  r.Register(prefix + "OnCloseButtonClick", [this](const ActionArgs&) { OnCloseButtonClick(); });
  r.RegisterNode(prefix + "window", window);
  if (titleLabel) r.RegisterNode(prefix + "titleLabel", titleLabel->GetNode());
  if (messageLabel) r.RegisterNode(prefix + "messageLabel", messageLabel->GetNode());
  if (faceImage) r.RegisterNode(prefix + "faceImage", faceImage->GetNode());
}

}  // namespace stall

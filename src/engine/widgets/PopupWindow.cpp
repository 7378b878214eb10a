/*
 * Copies a popup template under the canvas, fills in its text and handler, and removes the copy
 * once it is answered. Awake connects the back panel and the answer buttons to the copy, and both
 * lead to Answer, which calls the handler and then destroys the node. The flags shown_ and
 * answered_ decide whether a popup counts as open. ShowPopup writes to labels that a copy finds
 * only in Awake, so Awake has to have run by the time Create returns.
 */
#include "engine/widgets/PopupWindow.h"

#include <stdexcept>
#include <utility>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PopupWindowButton.h"

namespace stall {

namespace {

void CollectOpen(Node& node, std::vector<PopupWindow*>& out) {
  // Skips the whole subtree, so popups below a node already marked destroyed are not reported.
  if (node.IsDestroyed()) return;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* popup = dynamic_cast<PopupWindow*>(node.GetComponentAt(i));
    if (popup && popup->IsOpen()) out.push_back(popup);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectOpen(*node.Child(i), out);
}

void CollectButtons(Node& node, std::vector<PopupWindowButton*>& out) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    if (auto* button = dynamic_cast<PopupWindowButton*>(node.GetComponentAt(i))) out.push_back(button);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectButtons(*node.Child(i), out);
}

// Gives null both when the link leads to no node and when that node has no such component; the
// popup then does without that part.
template <class T>
T* ComponentAt(const NodeLink& link, const Node& owner) {
  Node* node = link.Resolve(owner);
  return node ? node->GetComponent<T>() : nullptr;
}

template <class T>
T* ComponentIn(const Node& owner, std::string_view path) {
  Node* node = owner.Find(path);
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

PopupWindow& PopupWindow::Show(Scene& scene, std::string_view popupName, std::string_view title,
                               std::string_view message, ResultHandler onResult) {
  return ShowPopup(scene, popupName, title, message, std::move(onResult));
}

PopupWindow& PopupWindow::Show(Scene& scene, std::string_view popupName, std::string_view message,
                               ResultHandler onResult) {
  // No title leaves the template's own title text in place, whereas an empty string would blank
  // it.
  return ShowPopup(scene, popupName, std::nullopt, message, std::move(onResult));
}

PopupWindow& PopupWindow::Show(Scene& scene, std::string_view popupName, std::string_view message) {
  return ShowPopup(scene, popupName, std::nullopt, message, {});
}

PopupWindow& PopupWindow::ShowPopup(Scene& scene, std::string_view popupName, std::optional<std::string_view> title,
                                    std::optional<std::string_view> message, ResultHandler onResult) {
  PopupWindow& popup = Create(scene, popupName);
  ShowText(popup.titleLabel, title);
  ShowText(popup.messageLabel, message);
  popup.onResult = std::move(onResult);
  return popup;
}

PopupWindow& PopupWindow::Create(Scene& scene, std::string_view popupName) {
  Node* canvas = scene.FindWithTag(CANVAS_TAG);
  if (!canvas) {
    throw std::runtime_error("PopupWindow: scene " + scene.Name() + " has no node tagged \"Canvas\" to show \"" +
                             std::string(popupName) + "\" under");
  }
  const std::string path = Format(TEMPLATE_PATH, {popupName});
  Node* templateNode = scene.Root().Find(path);
  // Checked before anything is copied, so a failed call leaves the scene unchanged.
  if (!templateNode || !templateNode->GetComponent<PopupWindow>()) {
    throw std::runtime_error("PopupWindow: no popup template at \"" + path + "\" in scene " + scene.Name() +
                             " (add a node with a PopupWindow there)");
  }
  Node* copy = Instantiate(*templateNode, canvas);
  auto* popup = copy->GetComponent<PopupWindow>();
  popup->popupName_ = std::string(popupName);
  // Set only on copies made here. Templates keep it false, which is why OpenPopups can walk the
  // whole tree, templates included, without listing them.
  popup->shown_ = true;
  copy->Show();
  return *popup;
}

void PopupWindow::ShowText(Label* label, std::optional<std::string_view> text) {
  if (label && text) label->SetText(*text);
}

std::vector<PopupWindow*> PopupWindow::OpenPopups(Scene& scene) {
  std::vector<PopupWindow*> open;
  CollectOpen(scene.Root(), open);
  return open;
}

void PopupWindow::OnWindowPanelClick() { Answer(ResultType::None); }

void PopupWindow::OnResultButtonClick(ResultType resultType) { Answer(resultType); }

void PopupWindow::Answer(ResultType result) {
  if (answered_) return;
  // Set before the handler runs, so an answer given from inside the handler is ignored and
  // OpenPopups no longer lists this popup meanwhile.
  answered_ = true;
  if (onResult) {
    // A copy is called because the handler may use SetResultHandler on this popup, which would
    // replace the function while it is running.
    const ResultHandler handler = onResult;
    try {
      handler(result);
    } catch (...) {
      // Without this a throwing handler would leave the popup on screen for good, since answered_
      // already blocks further presses.
      DestroyWindow();
      throw;
    }
  }
  DestroyWindow();
}

void PopupWindow::SetTitle(std::string_view title) { ShowText(titleLabel, title); }

void PopupWindow::SetMessage(std::string_view message) { ShowText(messageLabel, message); }

void PopupWindow::SetResultHandler(ResultHandler handler) { onResult = std::move(handler); }

void PopupWindow::DestroyWindow() {
  // Closing directly counts as answered, so a later press cannot reach the handler.
  answered_ = true;
  GetNode()->Destroy();
}

std::string PopupWindow::TitleText() const { return titleLabel ? titleLabel->Text() : std::string(); }

std::string PopupWindow::MessageText() const { return messageLabel ? messageLabel->Text() : std::string(); }

void PopupWindow::Configure(const LayoutContext& layout) {
  Node& owner = layout.Owner();
  // Links are recorded relative to the template's node, so the same link leads each copy to its
  // own part when that part lies below the node.
  windowLink_ = NodeLink::Of(owner, layout.Has("window") ? &layout.NodeRef("window") : &owner);
  titleLink_ = NodeLink::Of(owner, layout.OptionalNodeRef("titleLabel"));
  messageLink_ = NodeLink::Of(owner, layout.OptionalNodeRef("messageLabel"));
}

void PopupWindow::Awake() {
  Node& owner = *GetNode();
  window = windowLink_.IsSet() ? ComponentAt<Button>(windowLink_, owner) : owner.GetComponent<Button>();
  // A popup the layout did not configure finds its labels under the usual child names.
  titleLabel = titleLink_.IsSet() ? ComponentAt<Label>(titleLink_, owner) : ComponentIn<Label>(owner, "Title");
  messageLabel = messageLink_.IsSet() ? ComponentAt<Label>(messageLink_, owner) : ComponentIn<Label>(owner, "Message");
  if (window) window->onClick.Add(Delegate<>::Bind<&PopupWindow::OnWindowPanelClick>(this));
  // Starts from an empty list, then gathers the answer buttons at any depth, including one on the
  // popup's own node.
  resultButtons.clear();
  CollectButtons(owner, resultButtons);
  for (PopupWindowButton* button : resultButtons) {
    button->onClick.Add(Delegate<ResultType>::Bind<&PopupWindow::OnResultButtonClick>(this));
  }
}

// Only the links carry over. The handler, name and flags start fresh, so a copy is neither shown
// nor answered until Create marks it, and Awake finds its parts.
std::unique_ptr<Component> PopupWindow::Clone() const {
  auto copy = std::make_unique<PopupWindow>();
  copy->windowLink_ = windowLink_;
  copy->titleLink_ = titleLink_;
  copy->messageLink_ = messageLink_;
  return copy;
}

}  // namespace stall

// A modal popup made per use from a template node at "Prefabs/PopupWindows/<name>" (kept inactive
// in the layout), copied under the "Canvas" node, answered at most once, then destroyed.
// Must not keep a list of popups of its own: the scene tree is the list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/NodeLink.h"
#include "engine/widgets/PopupResultType.h"

namespace stall {

class Button;
class Label;
class Scene;
class PopupWindowButton;

class PopupWindow : public Component, public Configurable {
 public:
  using ResultType = PopupResultType;
  using ResultHandler = std::function<void(ResultType result)>;

  static constexpr std::string_view TEMPLATE_PATH = "Prefabs/PopupWindows/{0}";
  static constexpr std::string_view CANVAS_TAG = "Canvas";

  // Found again in every copy: the back panel, the optional labels, every answer button below.
  Button* window = nullptr;
  Label* titleLabel = nullptr;
  Label* messageLabel = nullptr;
  std::vector<PopupWindowButton*> resultButtons;
  ResultHandler onResult;

  // Makes a popup from the named template; throws std::runtime_error naming the path when there
  // is no template or no "Canvas" node (nothing is shown then and no handler runs).
  static PopupWindow& Show(Scene& scene, std::string_view popupName, std::string_view title, std::string_view message,
                           ResultHandler onResult);
  static PopupWindow& Show(Scene& scene, std::string_view popupName, std::string_view message, ResultHandler onResult);
  static PopupWindow& Show(Scene& scene, std::string_view popupName, std::string_view message);
  // The popups shown and not yet answered, oldest first.
  static std::vector<PopupWindow*> OpenPopups(Scene& scene);

  // The back panel: answers None.
  void OnWindowPanelClick();
  // A result button: answers its type.
  void OnResultButtonClick(ResultType resultType);
  // Tells the handler (when set) and destroys the popup; a second answer does nothing.
  void Answer(ResultType result);
  void SetTitle(std::string_view title);
  void SetMessage(std::string_view message);
  void SetResultHandler(ResultHandler handler);
  void DestroyWindow();

  // For state lines and tests.
  const std::string& Name() const { return popupName_; }
  bool IsOpen() const { return shown_ && !answered_; }
  std::string TitleText() const;
  std::string MessageText() const;

  // Keys (all optional): window (the back panel button; this node's when absent), titleLabel, messageLabel
  // (the children "Title" and "Message" when absent).
  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  static PopupWindow& Create(Scene& scene, std::string_view popupName);
  static void ShowText(Label* label, std::optional<std::string_view> text);
  static PopupWindow& ShowPopup(Scene& scene, std::string_view popupName, std::optional<std::string_view> title,
                                std::optional<std::string_view> message, ResultHandler onResult);

  NodeLink windowLink_;
  NodeLink titleLink_;
  NodeLink messageLink_;
  std::string popupName_;
  bool shown_ = false;
  bool answered_ = false;
};

}  // namespace stall

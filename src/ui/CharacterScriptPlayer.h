// Plays a character script of the script table: one line at a time with the speaker's face in its
// message window, the next line on OK or close, and the done callback after the last line.
// Must not mark scripts as seen: callers do that.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CharacterScriptInfo.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class MessageWindow;

class CharacterScriptPlayer : public Component, public Configurable, public ActionSource {
 public:
  // Called once after the last line; may be empty.
  using OnScriptDone = std::function<void()>;

  static constexpr std::string_view FACE_IMG_FOLDER = "CharacterScriptIcons/";

  MessageWindow* charMessageWindow = nullptr;
  GameController* gameController = nullptr;
  OnScriptDone onScriptDone;
  std::int32_t currScriptIdx = 0;
  std::vector<CharacterScriptInfo> scriptInfos;

  void Init(GameController* gameController);
  // Shows the script's first line; throws std::runtime_error naming the id when the table lacks it
  // (nothing is shown then). A new Play takes over from a script still playing.
  void Play(std::string_view scriptId, OnScriptDone onScriptDone);
  std::int32_t LineCount() const { return static_cast<std::int32_t>(scriptInfos.size()); }

  // Key: charMessageWindow.
  void Configure(const LayoutContext& layout) override;
  // "Play" (a script id, no callback); hands "charMessageWindow." to its window.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  void ShowLine(std::int32_t index);
  void OnLineAnswered();
};

}  // namespace stall

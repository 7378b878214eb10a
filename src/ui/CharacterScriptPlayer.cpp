/*
 * Copies a script's lines out of the game's table and walks them by index: each answer from the
 * message window leads to the next line or, after the last, to the done callback. The controller
 * and the window must both be set before Play, which throws otherwise. The index and the copied
 * lines hold the position between answers, so one player runs one script at a time.
 */
#include "ui/CharacterScriptPlayer.h"

#include <stdexcept>
#include <utility>

#include "core/GameController.h"
#include "engine/widgets/MessageWindow.h"

namespace stall {

void CharacterScriptPlayer::Init(GameController* controller) { gameController = controller; }

void CharacterScriptPlayer::Play(std::string_view scriptId, OnScriptDone onDone) {
  if (!gameController) throw std::runtime_error("CharacterScriptPlayer: Play before the game start-up set gameController");
  if (!charMessageWindow) throw std::runtime_error("CharacterScriptPlayer: charMessageWindow is not set");
  const std::vector<CharacterScriptInfo>* lines = gameController->charScriptInfos.Find(scriptId);
  if (!lines || lines->empty()) {
    throw std::runtime_error("CharacterScriptPlayer: script \"" + std::string(scriptId) +
                             "\" is not in the character-script table");
  }
  // State changes only after the lookup has succeeded, so a Play that throws leaves a running
  // script and its callback as they were.
  onScriptDone = std::move(onDone);
  scriptInfos = *lines;
  currScriptIdx = 0;
  ShowLine(currScriptIdx);
}

void CharacterScriptPlayer::ShowLine(std::int32_t index) {
  const CharacterScriptInfo& line = scriptInfos.at(static_cast<std::size_t>(index));
  charMessageWindow->SetFace(std::string(FACE_IMG_FOLDER) + line.characterImage);
  charMessageWindow->ShowMessage(line.message, [this](bool /*result*/) { OnLineAnswered(); });
}

void CharacterScriptPlayer::OnLineAnswered() {
  // With 3 lines, answers at index 0 and 1 move on, and the answer at index 2 ends the script.
  if (currScriptIdx < LineCount() - 1) {
    ++currScriptIdx;
    ShowLine(currScriptIdx);
    return;
  }
  if (!onScriptDone) return;
  // The callback may start the next script, which replaces onScriptDone while it runs.
  const OnScriptDone done = onScriptDone;
  done();
}

void CharacterScriptPlayer::Configure(const LayoutContext& layout) {
  charMessageWindow = &layout.ComponentRef<MessageWindow>("charMessageWindow");
}

void CharacterScriptPlayer::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "Play", [this, name = prefix + "Play"](const ActionArgs& args) {
    Play(ActionRegistry::TextArg(args, 0, name), {});
  });
  if (charMessageWindow) charMessageWindow->RegisterActions(r, prefix + "charMessageWindow.");
}

}  // namespace stall

/*
 * Lists the save's backups and restores the one the player picks. OpenWindow takes a snapshot of
 * the list, and row numbers refer to that snapshot until the next opening. A row click remembers
 * the backup's id and asks; the answer callback uses that id once, restores the backup and loads
 * the title scene.
 */
#include "features/saves/BackupWindow.h"

#include <stdexcept>

#include "core/PlayStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "save/GameDB.h"
#include "ui/BackupText.h"
#include "engine/Int32Arg.h"
#include "engine/widgets/MessageWindow.h"
#include "engine/widgets/PopupWindow.h"

namespace stall {

namespace {

Label* RowLabel(Node* row) {
  Node* label = row ? row->Find("Label") : nullptr;
  return label ? label->GetComponent<Label>() : nullptr;
}

}  // namespace

void BackupWindow::OpenWindow() {
  // Backups beyond the number of rows stay in the snapshot without being shown: seven backups and
  // five rows show the first five.
  shown_ = SaveBackupKeeper::List(GameDB::GetInstance().Store());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool used = i < shown_.size();
    rows[i]->SetActive(used);
    if (Label* label = RowLabel(rows[i]); label && used) label->SetText(BackupText::Row(shown_[i]));
  }
  if (emptyLabel) emptyLabel->GetNode()->SetActive(shown_.empty());
  if (window) window->Show();
}

void BackupWindow::CloseWindow() {
  if (window) window->Hide();
}

void BackupWindow::OnRowClick(int row) {
  // Rows count from 1, so with three backups row 3 reads index 2 and row 4 is ignored.
  if (row < 1 || static_cast<std::size_t>(row) > shown_.size()) return;
  Scene* scene = GetScene();
  if (!scene) throw std::runtime_error("BackupWindow: not in a scene (no popup for the question)");
  const SaveBackupKeeper::Listed& chosen = shown_[static_cast<std::size_t>(row - 1)];
  // Kept by id because the answer comes later, when the list may have been read again and the row
  // may mean another backup.
  chosenId_ = chosen.info.id;
  PopupWindow::Show(*scene, QUESTION_POPUP, "백업으로 되돌리기",
                    BackupText::Row(chosen) + "\n지금 저장은 백업으로 남겨요. 되돌릴까요?",
                    [this](PopupResultType result) { OnRestoreAnswer(result); });
}

void BackupWindow::OnRestoreAnswer(PopupResultType result) {
  // Taken and cleared before any check, so a No discards the choice and a repeated Yes finds an
  // empty id and does nothing. The explicit clear is needed because a moved-from string has no
  // guaranteed content.
  const std::string id = std::move(chosenId_);
  chosenId_.clear();
  if (result != PopupResultType::Yes || id.empty()) return;
  Engine* engine = GetEngine();
  if (!engine) return;
  // What this session counted belongs to the save being replaced, which becomes a backup.
  if (playStats) playStats->SaveBeforeReplacing();
  try {
    SaveBackupKeeper::Restore(GameDB::GetInstance().Store(), id, SaveLimits::FromTables(engine->GetResources()));
  } catch (const std::runtime_error& error) {
    const std::string text = std::string("백업으로 되돌리지 못했어요. 아무것도 바뀌지 않았어요.\n") + error.what();
    Log::Warning(text);
    // The window is optional, so the log line above is the one report that does not depend on the
    // layout.
    if (errorMessageWindow) errorMessageWindow->ShowMessage(text, {});
    return;
  }
  engine->LoadScene("StartScene");
}

void BackupWindow::Configure(const LayoutContext& layout) {
  window = layout.OptionalNodeRef("window");
  if (!window) window = &layout.Owner();
  rows = layout.NodeList("rows");
  emptyLabel = layout.OptionalComponentRef<Label>("emptyLabel");
  errorMessageWindow = layout.OptionalComponentRef<MessageWindow>("errorMessageWindow");
  playStats = layout.OptionalComponentRef<PlayStats>("playStats");
}

void BackupWindow::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  r.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A fresh constant per turn, captured by value, gives each action its own row number. Rows
    // must be configured first, as their count decides how many actions exist.
    const int row = static_cast<int>(i) + 1;
    r.Register(prefix + "OnRow" + std::to_string(row) + "Click", [this, row](const ActionArgs&) { OnRowClick(row); });
    r.RegisterNode(prefix + "row" + std::to_string(row), rows[i]);
  }
  const std::string answer = prefix + "OnRestoreAnswer";
  r.Register(answer, [this, answer](const ActionArgs& a) {
    OnRestoreAnswer(static_cast<PopupResultType>(Int32Arg(a, 0, answer)));
  });
  if (window) r.RegisterNode(prefix + "window", window);
}

}  // namespace stall

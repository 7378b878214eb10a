/*
 * Moves the save out to a file and back in. Export hands the text to the store's file exchange at
 * once, while import runs over several steps: the button asks for a file, Update polls until it
 * comes, OnFilePicked checks it and asks, and OnImportAnswer replaces the save. Between the
 * question and the answer the checked contents wait in incoming_, which is filled only after a
 * successful check.
 */
#include "features/saves/SaveTransferPanel.h"

#include <stdexcept>

#include "core/PlayStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/store/SaveFileExchange.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "save/GameDB.h"
#include "save/SaveBackupKeeper.h"
#include "features/saves/BackupWindow.h"
#include "engine/Int32Arg.h"
#include "engine/widgets/MessageWindow.h"
#include "engine/widgets/PopupWindow.h"

namespace stall {

namespace {

// Null when the store offers no file exchange, so callers test it before use.
SaveFileExchange* Files() { return GameDB::GetInstance().Store().Files(); }

// The index counts from 0 but the message from 1: a missing text at index 1 is reported as
// argument 2. An argument of another type fails the same way as an absent one.
std::string TextArg(const ActionArgs& args, std::size_t index, const std::string& action) {
  if (index < args.size()) {
    if (const auto* text = std::get_if<std::string>(&args[index])) return *text;
  }
  throw std::runtime_error(action + ": argument " + std::to_string(index + 1) + " must be a text");
}

}  // namespace

void SaveTransferPanel::Start() {
  if (placeLabel) {
    const SaveFileExchange* files = Files();
    placeLabel->SetText(files ? "저장 파일: " + files->Place() : "이 저장은 파일로 옮길 수 없어요");
  }
}

void SaveTransferPanel::Update(float) {
  // Polls only after the import button was pressed; otherwise this costs one test per frame.
  if (!waitingForFile_) return;
  SaveFileExchange* files = Files();
  if (!files) return;
  const auto picked = files->TakePicked();
  if (!picked) return;
  // Cleared before the result is handled, so one request leads to one error or one question, even
  // if the handling throws.
  waitingForFile_ = false;
  if (!picked->error.empty()) {
    ShowError("저장을 불러올 수 없어요.\n" + picked->error);
    return;
  }
  OnFilePicked(picked->name, picked->text);
}

void SaveTransferPanel::OnExportButtonClick() {
  SaveFileExchange* files = Files();
  if (!files) return ShowError("이 저장은 파일로 내보낼 수 없어요.");
  try {
    // The save is exported and offered in one expression, so a StoreError from either step ends in
    // the same error message and no success notice appears.
    const std::string where = files->Offer(SaveTransfer::ExportFileName(), SaveTransfer::Export(GameDB::GetInstance().Store()));
    if (noticeMessageWindow) {
      noticeMessageWindow->SetTitle("저장 내보내기");
      noticeMessageWindow->ShowMessage("저장을 파일로 내보냈어요.\n" + where, {});
    }
  } catch (const StoreError& error) {
    ShowError(std::string("저장을 내보내지 못했어요.\n") + error.what());
  }
}

void SaveTransferPanel::OnImportButtonClick() {
  SaveFileExchange* files = Files();
  if (!files) return ShowError("이 저장에는 파일을 불러올 수 없어요.");
  // Set before the picker opens; even a file that is ready immediately is collected by the next
  // Update, not here.
  waitingForFile_ = true;
  files->Pick();
}

void SaveTransferPanel::OnBackupsButtonClick() {
  if (backupWindow) backupWindow->OpenWindow();
}

// Also reachable as an action with a name and text, without the picker. Each call replaces the
// file waiting for an answer.
void SaveTransferPanel::OnFilePicked(const std::string& name, const std::string& text) {
  Engine* engine = GetEngine();
  Scene* scene = GetScene();
  if (!engine || !scene) throw std::runtime_error("SaveTransferPanel: not in a scene");
  try {
    // The check uses limits taken from the game's own tables, and it only reads the text; the
    // store is not touched before the answer.
    incoming_ = SaveTransfer::Inspect(text, SaveLimits::FromTables(engine->GetResources()));
  } catch (const std::runtime_error& error) {
    // Drops a file left from an earlier question too, so a late Yes cannot import something other
    // than the file just refused.
    incoming_.reset();
    Log::Warning("save import " + name + ": " + error.what());
    ShowError("저장을 불러올 수 없어요. 아무것도 바뀌지 않았어요.\n" + name + ": " + error.what());
    return;
  }
  const SaveSummary& s = incoming_->summary;
  // Shows what the file holds before asking: playthrough 2 at stage 5 reads "2회차 5스테이지 · ",
  // followed by the money, which AppendGrouped adds to the end of the same string.
  std::string message = name + "\n" + std::to_string(s.gameNth) + "회차 " + std::to_string(s.stageId) + "스테이지 · ";
  AppendGrouped(message, s.money);
  message += "원\n지금 저장은 백업으로 남겨요. 불러올까요?";
  PopupWindow::Show(*scene, QUESTION_POPUP, "저장 불러오기", message,
                    [this](PopupResultType result) { OnImportAnswer(result); });
}

void SaveTransferPanel::OnImportAnswer(PopupResultType result) {
  if (!incoming_) return;
  // The entries are moved out and incoming_ emptied before the answer is looked at. A refusal thus
  // discards the file, and a second answer returns at the first line.
  const StoreEntries entries = std::move(incoming_->entries);
  incoming_.reset();
  if (result != PopupResultType::Yes) return;
  // What this session counted belongs to the save being replaced, which becomes a backup.
  if (playStats) playStats->SaveBeforeReplacing();
  try {
    // The reason passed here marks the backup made of the current save as coming from an import.
    SaveTransfer::Replace(GameDB::GetInstance().Store(), entries, SaveBackupKeeper::WHY_IMPORT);
  } catch (const StoreError& error) {
    ShowError(std::string("저장을 불러오지 못했어요. 아무것도 바뀌지 않았어요.\n") + error.what());
    // Returns without loading the title, so the player stays in the window with the error.
    return;
  }
  if (Engine* engine = GetEngine()) engine->LoadScene("StartScene");
}

// Logs first, so the reason is recorded even when the layout names no error window.
void SaveTransferPanel::ShowError(const std::string& text) {
  Log::Warning(text);
  if (errorMessageWindow) errorMessageWindow->ShowMessage(text, {});
}

// Every key is optional; a missing button, label or window leaves a null pointer that its users
// test for.
void SaveTransferPanel::Configure(const LayoutContext& layout) {
  exportButton = layout.OptionalComponentRef<Button>("exportButton");
  importButton = layout.OptionalComponentRef<Button>("importButton");
  backupsButton = layout.OptionalComponentRef<Button>("backupsButton");
  placeLabel = layout.OptionalComponentRef<Label>("placeLabel");
  errorMessageWindow = layout.OptionalComponentRef<MessageWindow>("errorMessageWindow");
  playStats = layout.OptionalComponentRef<PlayStats>("playStats");
  noticeMessageWindow = layout.OptionalComponentRef<MessageWindow>("noticeMessageWindow");
  backupWindow = layout.OptionalComponentRef<BackupWindow>("backupWindow");
}

void SaveTransferPanel::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "OnExportButtonClick", [this](const ActionArgs&) { OnExportButtonClick(); });
  r.Register(prefix + "OnImportButtonClick", [this](const ActionArgs&) { OnImportButtonClick(); });
  r.Register(prefix + "OnBackupsButtonClick", [this](const ActionArgs&) { OnBackupsButtonClick(); });
  const std::string picked = prefix + "OnFilePicked";
  // Both texts are required: TextArg throws with this action's name before OnFilePicked is
  // entered.
  r.Register(picked, [this, picked](const ActionArgs& a) { OnFilePicked(TextArg(a, 0, picked), TextArg(a, 1, picked)); });
  const std::string answer = prefix + "OnImportAnswer";
  r.Register(answer, [this, answer](const ActionArgs& a) {
    // The number becomes an answer without a range check, and only the value of Yes goes on to
    // import.
    OnImportAnswer(static_cast<PopupResultType>(Int32Arg(a, 0, answer)));
  });
  if (exportButton) r.RegisterNode(prefix + "exportButton", exportButton->GetNode());
  if (importButton) r.RegisterNode(prefix + "importButton", importButton->GetNode());
  if (backupsButton) r.RegisterNode(prefix + "backupsButton", backupsButton->GetNode());
}

}  // namespace stall

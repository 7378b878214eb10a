// The option window's save buttons: export the save as a file, import one (checked, shown and
// asked before anything changes), and open the backup list; names where the files go.
// Changes the save only through SaveTransfer, and then reloads the title so every object reads it.
#pragma once

#include <optional>
#include <string>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "save/SaveTransfer.h"
#include "engine/widgets/PopupResultType.h"

namespace stall {

class BackupWindow;
class Button;
class Label;
class MessageWindow;
class PlayStats;

class SaveTransferPanel : public Component, public Configurable, public ActionSource {
 public:
  static constexpr std::string_view QUESTION_POPUP = "WarningDialog";

  Button* exportButton = nullptr;
  Button* importButton = nullptr;
  Button* backupsButton = nullptr;
  Label* placeLabel = nullptr;
  MessageWindow* errorMessageWindow = nullptr;
  PlayStats* playStats = nullptr;  // optional: saves what it counted before the save is replaced
  MessageWindow* noticeMessageWindow = nullptr;
  BackupWindow* backupWindow = nullptr;

  // Names where the files go (the buttons call the operations below through the layout).
  void Start() override;
  // Takes a picked file once it has come (the web's picker answers frames later).
  void Update(float frameDelta) override;

  // Hands the save to the player as a file and says where it went.
  void OnExportButtonClick();
  // Asks for a file; its check and question follow when it comes.
  void OnImportButtonClick();
  void OnBackupsButtonClick();
  // A file's text: refused with the reason, or shown with what it holds and asked.
  void OnFilePicked(const std::string& name, const std::string& text);
  // Yes: the current save is kept as a backup, the file's replaces it, the title loads.
  void OnImportAnswer(PopupResultType result);

  // Keys: exportButton, importButton, backupsButton, placeLabel, errorMessageWindow,
  // noticeMessageWindow, backupWindow (all optional).
  void Configure(const LayoutContext& layout) override;
  // The operations above ("OnFilePicked" takes name and text; "OnImportAnswer" the answer's number).
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  void ShowError(const std::string& text);

  bool waitingForFile_ = false;
  std::optional<SaveTransfer::Incoming> incoming_;
};

}  // namespace stall

// The backup list: the save's backups, newest first, each with its date, why it was kept, the
// playthrough, stage and money; a row asks, then puts that backup in place of the save (the
// current save kept as another backup) and reloads the title.
#pragma once

#include <string>
#include <vector>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "save/SaveBackupKeeper.h"
#include "engine/widgets/PopupResultType.h"

namespace stall {

class Label;
class MessageWindow;
class PlayStats;
class Node;

class BackupWindow : public Component, public Configurable, public ActionSource {
 public:
  static constexpr std::string_view QUESTION_POPUP = "WarningDialog";

  Node* window = nullptr;
  // One row per backup shown; each has a button and a child "Label".
  std::vector<Node*> rows;
  Label* emptyLabel = nullptr;
  MessageWindow* errorMessageWindow = nullptr;
  PlayStats* playStats = nullptr;  // optional: saves what it counted before the save is replaced

  // Reads the backups and fills the rows (the rest hidden), then shows the window.
  void OpenWindow();
  void CloseWindow();
  // Row 1 is the newest; asks before anything changes.
  void OnRowClick(int row);
  void OnRestoreAnswer(PopupResultType result);

  // Keys: window (this node when absent), rows, emptyLabel, errorMessageWindow.
  void Configure(const LayoutContext& layout) override;
  // OpenWindow, CloseWindow, OnRow1Click ... OnRow<N>Click, OnRestoreAnswer; nodes window, row1...
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  std::vector<SaveBackupKeeper::Listed> shown_;
  std::string chosenId_;
};

}  // namespace stall

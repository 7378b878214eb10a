// The guest invitation window of a broadcast: one line per guest of the guest table, built once
// from a template line and refreshed at every opening so a newly opened guest shows.
// Must not change counters: its lines ask GameController, which closes the window on success.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameWindow.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/Pager.h"

namespace stall {

class GameController;
class InviteBox;
class Node;

class InviteWindow : public Component, public Configurable, public ActionSource, public GameWindow {
 public:
  // The window's root; this node unless the layout names one ("window").
  Node* window = nullptr;
  InviteBox* templInviteBox = nullptr;
  Node* inviteBoxContainer = nullptr;
  GameController* gameController = nullptr;
  // The lines, in guest-table order.
  std::vector<InviteBox*> inviteBoxes;

  // Stores the reference and builds one line per guest; the template is removed.
  void Init(GameController* gameController) override;
  // Shows the window on its first page, then refreshes it.
  void OpenWindow() override;
  void CloseWindow() override;
  // Refreshes every line in order.
  void Refresh();
  // The page buttons: the next or previous page, round from the last to the first.
  void OnNextPageClick();
  void OnPreviousPageClick();

  // Keys: window, templInviteBox, inviteBoxContainer (all optional: no lines without the last two),
  // columns, columnSpacing, lineSpacing, and the pager's linesPerPage, pageLabel, pageButtons.
  void Configure(const LayoutContext& layout) override;
  // "OpenWindow", "CloseWindow", "Refresh", "OnNextPageClick", "OnPreviousPageClick"; node window.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

  // The lines fill a grid from the template's place: "columns" across (layout, at least 1),
  // "columnSpacing" apart, rows "lineSpacing" apart downwards.
  std::int32_t columns = 1;
  float columnSpacing = 0.0f;
  float lineSpacing = 0.0f;
  // The lines past a page wait on further pages, each laid out like the first.
  Pager pager;

 private:
  void BuildLines();
  std::vector<Node*> LineNodes() const;
};

}  // namespace stall

// The guest invitation window of a broadcast: one line per guest of the guest table, built once
// from a template line and refreshed at every opening so a newly opened guest shows.
// Must not change counters: its lines ask GameController, which closes the window on success.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class InviteBox;
class Node;

class InviteWindow : public Component, public Configurable, public ActionSource {
 public:
  // The window's root; this node unless the layout names one ("window").
  Node* window = nullptr;
  InviteBox* templInviteBox = nullptr;
  Node* inviteBoxContainer = nullptr;
  GameController* gameController = nullptr;
  // The lines, in guest-table order.
  std::vector<InviteBox*> inviteBoxes;

  // Stores the reference and builds one line per guest; the template is removed.
  void Init(GameController* gameController);
  // Shows the window, then refreshes it.
  void OpenWindow();
  void CloseWindow();
  // Refreshes every line in order.
  void Refresh();

  // Keys: window, templInviteBox, inviteBoxContainer (all optional: no lines without the last two),
  // columns, columnSpacing, lineSpacing.
  void Configure(const LayoutContext& layout) override;
  // "OpenWindow", "CloseWindow", "Refresh"; node window.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

  // The lines fill a grid from the template's place: "columns" across (layout, at least 1),
  // "columnSpacing" apart, rows "lineSpacing" apart downwards.
  std::int32_t columns = 1;
  float columnSpacing = 0.0f;
  float lineSpacing = 0.0f;

 private:
  void BuildLines();
};

}  // namespace stall

// The shop window: one line per shop item of the stage (a chain of items locked until the one before
// is bought), the booster offer, the money exchange and the ticket buttons. It checks an item's price
// and the booster's gems and shows the refusal; the buying itself is GameController's.
// Must not change a counter or a mission.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameWindow.h"
#include "core/GameChange.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Math.h"
#include "engine/widgets/Pager.h"

namespace stall {

class GameController;
class Label;
class MessageWindow;
class MissionInfo;
class Node;
class ShopBox;
class ShopTicketButton;

class ShopWindow : public Component, public Configurable, public ActionSource, public GameWindow {
 public:
  Node* window = nullptr;
  Node* shopBoxContainer = nullptr;
  ShopBox* templateShopBox = nullptr;
  ShopBox* templateShopDetailBox = nullptr;
  ShopBox* templateShopDetailLockBox = nullptr;
  MessageWindow* errorMessageWindow = nullptr;
  Label* boosterLabel = nullptr;
  Label* boosterCostLabel = nullptr;
  // The player's money and gems at the top of the window (optional).
  Label* moneyLabel = nullptr;
  Label* gemLabel = nullptr;
  // The ticket buttons, each with its fixed count; handed the game at Init.
  std::vector<ShopTicketButton*> ticketButtons;
  GameController* gameController = nullptr;
  std::vector<ShopBox*> shopBoxes;
  ShopBox* selectedShopBox = nullptr;

  // Placement of the lines: line i sits at the plain template's position plus (i % linesPerColumn)
  // times lineStep plus (i / linesPerColumn) times columnStep.
  Vec2 lineStep{0.0f, -100.0f};
  std::int32_t linesPerColumn = 7;
  Vec2 columnStep{0.0f, 0.0f};
  // The lines past a page wait on further pages, each laid out like the first.
  Pager pager;

  // Stores the reference, hides the three templates and builds the lines.
  void Init(GameController* gameController) override;
  // Refreshes what shows the changes it cares about (GameController::changed).
  void OnGameChanged(GameChange changes);
  // Rebuilds the lines on the first page, refreshes the booster offer and shows the window.
  void OpenWindow() override;
  void CloseWindow() override;
  // Rebuilds the lines and refreshes the booster offer.
  void Refresh();
  // The money and gems at the top, when the window is open (a purchase or an exchange changed them).
  void RefreshWallet();
  // A line's buy button: "req_money", else "req_gem", else GameController buys.
  void OnShopItemBuyButtonClick(ShopBox* shopBox);
  // The booster offer's button: GameController buys with enough gems, else "req_gem".
  void OnBoosterBuyButtonClick();
  // The page buttons: the next or previous page, round from the last to the first.
  void OnNextPageClick();
  void OnPreviousPageClick();


  // Keys: window, shopBoxContainer, the three templates, errorMessageWindow, boosterLabel,
  // boosterCostLabel; optional moneyLabel, gemLabel, ticketButtons, lineStep, linesPerColumn, columnStep, linesPerPage,
  // pageLabel, pageButtons.
  void Configure(const LayoutContext& layout) override;
  // "OpenWindow", "CloseWindow", "Refresh", "OnBoosterBuyButtonClick", "OnShopItemBuyButtonClick"
  // (a mission id: the line of that item), "OnNextPageClick", "OnPreviousPageClick"; nodes window,
  // boosterLabel, boosterCostLabel.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  GameController& Game() const;
  void BuildLines();
  void DestroyLines();
  void RefreshBoosterOffer();
  void WriteWallet();
  std::vector<Node*> LineNodes() const;
  const ShopBox& ChooseTemplate(const MissionInfo& mission) const;
  void ShowRefusal(const char* messageId);
};

}  // namespace stall

/*
 * Keeps the shop's item lines in step with the controller's mission records. Configure supplies
 * the nodes, then Init subscribes to game changes and builds the lines. Refresh throws the lines
 * away and copies new ones from the templates, so no ShopBox pointer may be kept across it.
 * Presses return through OnBuyClick, are compared with the money and gem counters, and end in a
 * call to GameController or a refusal message.
 */
#include "features/shop/ShopWindow.h"

#include <stdexcept>

#include "core/Affordability.h"
#include "core/GameConst.h"
#include "core/GameController.h"
#include "data/MissionInfo.h"
#include "data/Utils.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/MessageWindow.h"
#include "features/shop/ShopBox.h"
#include "features/shop/ShopTicketButton.h"

namespace stall {

namespace {

// Used here for the label text only; the purchase call passes no amount.
constexpr std::int32_t kBoosterOfferSp = 10;

Vec2 ReadVec2(const LayoutContext& layout, std::string_view key, Vec2 fallback) {
  // An absent key keeps the fallback, while a list of one or three numbers is a layout error.
  if (!layout.Has(key)) return fallback;
  const std::vector<float> values = layout.FloatList(key);
  if (values.size() != 2) layout.Fail(key, "must be a list of two numbers [x, y]");
  return Vec2{values[0], values[1]};
}

}  // namespace

GameController& ShopWindow::Game() const {
  if (!gameController) throw std::runtime_error("ShopWindow: used before Init(gameController)");
  return *gameController;
}

void ShopWindow::Init(GameController* controller) {
  gameController = controller;
  if (controller) controller->ListenToChanges(Event<GameChange>::Listener::Bind<&ShopWindow::OnGameChanged>(this));
  // Called for its check alone: a null controller throws here, before the templates are hidden or
  // a line is built.
  Game();
  for (ShopBox* shopTemplate : {templateShopBox, templateShopDetailBox, templateShopDetailLockBox}) {
    if (shopTemplate) shopTemplate->GetNode()->Hide();
  }
  for (ShopTicketButton* ticketButton : ticketButtons) ticketButton->Init(controller);
  BuildLines();
}

void ShopWindow::OnGameChanged(GameChange changes) {
  // The two tests are independent, so one notice can trigger both. Lines are rebuilt even while
  // the window is closed, whereas RefreshWallet does nothing then.
  if (Has(changes, GameChange::ShopItems | GameChange::Boosters)) Refresh();
  if (Has(changes, GameChange::Money | GameChange::Gems)) RefreshWallet();
}

void ShopWindow::OpenWindow() {
  // Reset before Refresh, because BuildLines ends by letting the pager show its current page.
  pager.page = 0;
  Refresh();
  if (window) window->Show();
}

void ShopWindow::CloseWindow() {
  if (window) window->Hide();
}

void ShopWindow::Refresh() {
  DestroyLines();
  BuildLines();
  RefreshBoosterOffer();
  // Not RefreshWallet: OpenWindow gets here before the window is shown, and that check would skip
  // the write.
  WriteWallet();
}

void ShopWindow::RefreshWallet() {
  if (window && window->IsActiveInHierarchy()) WriteWallet();
}

void ShopWindow::WriteWallet() {
  const GameController& game = Game();
  if (moneyLabel) moneyLabel->SetText(Utils::GetKoreanCount(game.moneyCount));
  if (gemLabel) gemLabel->SetText(Format("x{0}", {Utils::GetKoreanCount(game.gemCount)}));
}

void ShopWindow::DestroyLines() {
  for (ShopBox* box : shopBoxes) {
    Node* line = box->GetNode();
    // Freed only at the end of the frame: unnamed until then, so a lookup by name finds the new line.
    line->SetName({});
    line->Destroy();
  }
  shopBoxes.clear();
  // Pointed at one of the lines just destroyed, so it must not survive them.
  selectedShopBox = nullptr;
}

const ShopBox& ShopWindow::ChooseTemplate(const MissionInfo& mission) const {
  // An item with a detail message gets the detail template, others the plain one. An unbought
  // prerequisite then overrides either choice with the lock template.
  const ShopBox* chosen = Game().GetShopDetailMessage(mission).empty() ? templateShopBox : templateShopDetailBox;
  if (const std::optional<std::string> prerequisite = Affordability::ShopPrerequisite(mission.missionId)) {
    if (!Game().missionInfos.At(*prerequisite).isClear) chosen = templateShopDetailLockBox;
  }
  if (!chosen) throw std::runtime_error("ShopWindow: a line template is missing (set all three in the layout)");
  return *chosen;
}

void ShopWindow::BuildLines() {
  if (!shopBoxContainer || !templateShopBox) {
    throw std::runtime_error("ShopWindow: shopBoxContainer and templateShopBox must be set before Init");
  }
  GameController& game = Game();
  // Lines copied from the other two templates are placed from the plain one's position as well,
  // which keeps them in one grid.
  const Vec3 origin = templateShopBox->GetNode()->position;
  // linesPerColumn is a public field that code can set without the check in Configure; this keeps
  // the division and remainder below from using zero.
  const std::int32_t perColumn = linesPerColumn > 0 ? linesPerColumn : 1;
  // Taken by reference, since each box keeps a pointer to its record in this container.
  for (auto& [id, mission] : game.missionInfos) {
    if (mission.missionType != MissionInfo::MISSION_TYPE_SHOP) continue;
    const auto count = static_cast<std::int32_t>(shopBoxes.size());
    // The number of lines built so far is this line's overall number, which the pager turns into a
    // slot. Slot 9 with 7 per column gives row 2, column 1; with a lineStep of (0, -100) the line
    // sits 200 below the origin, shifted by one columnStep.
    const std::int32_t index = pager.SlotOf(count);
    const auto row = static_cast<float>(index % perColumn);
    const auto column = static_cast<float>(index / perColumn);

    Node* line = Instantiate(*ChooseTemplate(mission).GetNode(), shopBoxContainer);
    line->SetName(mission.missionId);
    line->position = Vec3{origin.x + row * lineStep.x + column * columnStep.x,
                          origin.y + row * lineStep.y + column * columnStep.y, origin.z};
    line->scale = Vec3{1.0f, 1.0f, 1.0f};
    auto* box = line->GetComponent<ShopBox>();
    shopBoxes.push_back(box);
    // Init first: Refresh asks the controller for the detail text and whether the item can be
    // paid.
    box->Init(&mission, &game);
    box->Refresh(mission);
    box->OnBuyClick.Add(Delegate<ShopBox*>::Bind<&ShopWindow::OnShopItemBuyButtonClick>(this));
  }
  pager.Show(LineNodes());
}

// Collected anew for each pager call, because every Refresh replaces the nodes.
std::vector<Node*> ShopWindow::LineNodes() const {
  std::vector<Node*> lines;
  for (ShopBox* box : shopBoxes) lines.push_back(box->GetNode());
  return lines;
}

void ShopWindow::OnNextPageClick() { pager.Next(LineNodes()); }

void ShopWindow::OnPreviousPageClick() { pager.Previous(LineNodes()); }

void ShopWindow::RefreshBoosterOffer() {
  if (boosterLabel) boosterLabel->SetText(Format("부스터 (x{0}sp)", {kBoosterOfferSp}));
  // The same constant is tested in OnBoosterBuyButtonClick, so the price shown and the price
  // checked agree.
  if (boosterCostLabel) boosterCostLabel->SetText(Format("x{0}", {GameConst::SHOP_BOOSTER_GEM_COST}));
}

void ShopWindow::OnShopItemBuyButtonClick(ShopBox* shopBox) {
  if (!shopBox || !shopBox->mission) return;
  selectedShopBox = shopBox;
  GameController& game = Game();
  // Refers to the controller's record, not to the line, so it is unaffected if the purchase causes
  // a Refresh that destroys the lines.
  MissionInfo& mission = *shopBox->mission;
  // Money is tested first, so a player short of both sees only the money message. Having exactly
  // the price is enough.
  if (game.moneyCount < mission.costMoney) {
    ShowRefusal("req_money");
  } else if (game.gemCount < mission.costGem) {
    ShowRefusal("req_gem");
  } else {
    game.OnShopItemBuyClick(mission);
  }
}

void ShopWindow::OnBoosterBuyButtonClick() {
  GameController& game = Game();
  if (game.gemCount >= GameConst::SHOP_BOOSTER_GEM_COST) {
    game.HandleBoosterBuy();
  } else {
    ShowRefusal("req_gem");
  }
}

void ShopWindow::ShowRefusal(const char* messageId) {
  // Without a message window the refusal is silent.
  if (errorMessageWindow) errorMessageWindow->ShowMessage(Game().GetMessage(messageId), {});
}

void ShopWindow::Configure(const LayoutContext& layout) {
  window = &layout.NodeRef("window");
  shopBoxContainer = &layout.NodeRef("shopBoxContainer");
  templateShopBox = &layout.ComponentRef<ShopBox>("templateShopBox");
  templateShopDetailBox = &layout.ComponentRef<ShopBox>("templateShopDetailBox");
  templateShopDetailLockBox = &layout.ComponentRef<ShopBox>("templateShopDetailLockBox");
  errorMessageWindow = &layout.ComponentRef<MessageWindow>("errorMessageWindow");
  boosterLabel = &layout.ComponentRef<Label>("boosterLabel");
  boosterCostLabel = &layout.ComponentRef<Label>("boosterCostLabel");
  moneyLabel = layout.OptionalComponentRef<Label>("moneyLabel");
  gemLabel = layout.OptionalComponentRef<Label>("gemLabel");
  // Emptied first so that configuring again does not list a button twice.
  ticketButtons.clear();
  if (layout.Has("ticketButtons")) {
    for (Node* node : layout.NodeList("ticketButtons")) {
      auto* ticketButton = node->GetComponent<ShopTicketButton>();
      if (!ticketButton) layout.Fail("ticketButtons", "node " + node->Path() + " has no ShopTicketButton");
      ticketButtons.push_back(ticketButton);
    }
  }
  // The current value is the fallback, so an absent key keeps the default from the class.
  lineStep = ReadVec2(layout, "lineStep", lineStep);
  columnStep = ReadVec2(layout, "columnStep", columnStep);
  linesPerColumn = layout.Int("linesPerColumn", linesPerColumn);
  if (linesPerColumn < 1) layout.Fail("linesPerColumn", "must be at least 1");
  pager.Configure(layout);
}

void ShopWindow::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  // The actions capture this window, so it must outlive their use in the registry.
  r.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  r.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  r.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
  r.Register(prefix + "OnBoosterBuyButtonClick", [this](const ActionArgs&) { OnBoosterBuyButtonClick(); });
  r.Register(prefix + "OnNextPageClick", [this](const ActionArgs&) { OnNextPageClick(); });
  r.Register(prefix + "OnPreviousPageClick", [this](const ActionArgs&) { OnPreviousPageClick(); });
  const std::string buyAction = prefix + "OnShopItemBuyButtonClick";
  r.Register(buyAction, [this, buyAction](const ActionArgs& a) {
    const std::string missionId = ActionRegistry::TextArg(a, 0, buyAction);
    // Searches the lines present when the action runs, on whichever page they are, so it keeps
    // working after rebuilds.
    for (ShopBox* box : shopBoxes) {
      if (box->mission && box->mission->missionId == missionId) {
        OnShopItemBuyButtonClick(box);
        // Must leave the loop at once: the purchase may rebuild shopBoxes, which would invalidate
        // the iteration.
        return;
      }
    }
    throw ActionError(buyAction + ": the shop has no line for mission \"" + missionId + "\"");
  });
  // Parts that are still null are skipped, so Configure has to run before this for the nodes to be
  // registered.
  if (window) r.RegisterNode(prefix + "window", window);
  if (boosterLabel) r.RegisterNode(prefix + "boosterLabel", boosterLabel->GetNode());
  if (boosterCostLabel) r.RegisterNode(prefix + "boosterCostLabel", boosterCostLabel->GetNode());
  if (moneyLabel) r.RegisterNode(prefix + "moneyLabel", moneyLabel->GetNode());
  if (gemLabel) r.RegisterNode(prefix + "gemLabel", gemLabel->GetNode());
}

}  // namespace stall

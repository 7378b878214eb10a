/*
 * Fills three upgrade boxes from the game's level entries and checks the main and gem upgrade
 * clicks before handing them to the controller. A refresh reads the entry for the current level,
 * whose nextInfo supplies the next value and its price; without one the box shows its maximum
 * state. A click compares the price with the money and then either calls the controller or shows a
 * refusal. The click handlers do not redraw the boxes themselves. Game() throws until Init has
 * supplied a controller.
 */
#include "ui/LevelupWindow.h"

#include <stdexcept>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "ui/LevelupBox.h"
#include "ui/MessageWindow.h"

namespace stall {

namespace {

// level / max as a bar; a table with no levels above 0 reads as full.
float Progress(std::int32_t level, std::int32_t maxLevel) {
  if (maxLevel <= 0) return 1.0f;
  // Both sides are converted first, since integer division would give 0 for every level below the
  // maximum: level 3 of 12 gives 0.25.
  return static_cast<float>(level) / static_cast<float>(maxLevel);
}

}  // namespace

GameController& LevelupWindow::Game() const {
  if (!gameController) throw std::runtime_error("LevelupWindow: used before Init(gameController)");
  return *gameController;
}

void LevelupWindow::Init(GameController* controller) {
  gameController = controller;
  // The stage number is written only here; Refresh does not touch it, so a later stage change
  // needs another Init to show.
  if (stageLabel) stageLabel->SetText(Format("Stage {0:D2}", {Game().stageId}));
}

void LevelupWindow::OpenWindow() {
  // Filled before it is shown, so the player does not see the levels and prices of the last
  // opening.
  Refresh();
  if (window) window->Show();
}

void LevelupWindow::CloseWindow() {
  if (window) window->Hide();
}

void LevelupWindow::Refresh() {
  RefreshMainLevelup();
  RefreshGemLevelup();
  RefreshMukbangLevelup();
}

void LevelupWindow::RefreshMainLevelup() {
  if (!mainLevelupBox) return;
  const GameController& game = Game();
  const std::int32_t level = game.playerLevel;
  const std::int32_t maxLevel = PlayerLevelInfo::MAX_LEVEL;
  const PlayerLevelInfo& cur = game.playerLevelInfo();
  const std::string title =
      Format("{0} Lv.{1}", {GameConst::GetStageMainItemName(game.stageId), level});
  std::string desc;
  std::string cost;
  // Both conditions are needed: the level decides whether there is a next step, and the pointer
  // check keeps a missing entry from being dereferenced. Otherwise the current buff is shown as
  // the maximum and the price stays empty.
  if (level < maxLevel && cur.nextInfo) {
    desc = Format("다음레벨 <color=#F5CA65>{0:#,##0}%", {cur.nextInfo->buff});
    cost = Format("₩ {0:#,##0}", {cur.nextInfo->cost});
  } else {
    desc = Format("MAX <color=#F5CA65>{0:#,##0}%", {cur.buff});
  }
  // The last argument looks at the level and not at the money. A price out of reach therefore
  // still leaves the upgrade on offer, and the click answers with the refusal message.
  mainLevelupBox->Show(title, Progress(level, maxLevel), desc, cost, level != maxLevel);
}

void LevelupWindow::RefreshGemLevelup() {
  if (!gemLevelupBox) return;
  const GemLevelInfo& gem = Game().gemLevelInfo();
  const std::int32_t maxLevel = GemLevelInfo::MAX_LEVEL;
  const std::string title = Format("보석 발견 확률 Lv.{0}", {gem.level});
  std::string desc;
  std::string cost;
  // Follows the same pattern as the main level: next chance and price while there is a next entry,
  // else the current chance marked MAX with no price.
  if (gem.level < maxLevel && gem.nextInfo) {
    desc = Format("다음레벨 <color=#B9F673>{0:F3}%", {gem.nextInfo->percent});
    cost = Format("₩ {0:N0}", {gem.nextInfo->cost});
  } else {
    desc = Format("MAX <color=#B9F673>{0:F3}%", {gem.percent});
  }
  gemLevelupBox->Show(title, Progress(gem.level, maxLevel), desc, cost, gem.level < maxLevel);
}

void LevelupWindow::RefreshMukbangLevelup() {
  if (!mbLevelupBox) return;
  const GameController& game = Game();
  // Before the last stage the box is hidden and its texts are not written.
  if (game.stageId < GameConst::MAX_STAGE_ID) {
    mbLevelupBox->SetVisible(false);
    return;
  }
  // Needed because an earlier refresh on a lower stage may have hidden the box.
  mbLevelupBox->SetVisible(true);
  const MukbangLevelInfo& mb = game.mukbangLevelInfo();
  const std::int32_t maxLevel = MukbangLevelInfo::MAX_LEVEL;
  const std::string title = Format("먹방 Lv.{0}", {mb.level});
  if (mb.level < maxLevel && mb.nextInfo) {
    // In 64 bits: the difference of two table cells may not fit 32.
    const std::int64_t fewer = static_cast<std::int64_t>(MukbangLevelInfo::MAX_CLICK_COUNT) - mb.nextInfo->reqClickCount;
    // Shows how many clicks the next level saves against MAX_CLICK_COUNT: if that were 100 and the
    // next level needed 80, the text would end in -20. The price here is in gems, while the other
    // two boxes ask for money.
    mbLevelupBox->Show(title, Progress(mb.level, maxLevel), Format("클리어횟수 <color=#B9F673>-{0}", {fewer}),
                       Format("x{0}", {mb.nextInfo->gemCost}), true);
  } else {
    // Unlike the other two boxes, the price also reads MAX here instead of staying empty.
    mbLevelupBox->Show(title, Progress(mb.level, maxLevel), "MAX", "MAX", false);
  }
}

void LevelupWindow::OnMainUpgradeClick() {
  GameController& game = Game();
  // At the top level, or without a next entry, the click is dropped silently: the refusal message
  // is kept for a lack of money.
  if (game.playerLevel >= PlayerLevelInfo::MAX_LEVEL) return;
  const PlayerLevelInfo& cur = game.playerLevelInfo();
  if (!cur.nextInfo) return;
  // Money exactly equal to the price is enough. The level and the money are not changed here; that
  // is left to the controller.
  if (game.moneyCount >= cur.nextInfo->cost) {
    game.OnMainLevelupClick();
  } else {
    ShowRefusal("req_money");
  }
}

void LevelupWindow::OnGemUpgradeClick() {
  GameController& game = Game();
  const GemLevelInfo& gem = game.gemLevelInfo();
  // A missing next entry is what ends the gem upgrades here, again without a message.
  if (!gem.nextInfo) return;
  if (game.moneyCount >= gem.nextInfo->cost) {
    game.OnGemLevelupClick();
  } else {
    ShowRefusal("req_money");
  }
}

// Looks the text up by id through the controller and shows it with an empty callback, as nothing
// depends on the answer. Without a message window the refusal is silent.
void LevelupWindow::ShowRefusal(const char* messageId) {
  if (errorMessageWindow) errorMessageWindow->ShowMessage(Game().GetMessage(messageId), {});
}

// Every entry is looked up as required, unlike windows with optional parts. The pointers are
// borrowed from the layout, not owned.
void LevelupWindow::Configure(const LayoutContext& layout) {
  window = &layout.NodeRef("window");
  stageLabel = &layout.ComponentRef<Label>("stageLabel");
  mainLevelupBox = &layout.ComponentRef<LevelupBox>("mainLevelupBox");
  gemLevelupBox = &layout.ComponentRef<LevelupBox>("gemLevelupBox");
  mbLevelupBox = &layout.ComponentRef<LevelupBox>("mbLevelupBox");
  errorMessageWindow = &layout.ComponentRef<MessageWindow>("errorMessageWindow");
}

void LevelupWindow::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "OpenWindow", [this](const ActionArgs&) { OpenWindow(); });
  r.Register(prefix + "CloseWindow", [this](const ActionArgs&) { CloseWindow(); });
  r.Register(prefix + "Refresh", [this](const ActionArgs&) { Refresh(); });
  r.Register(prefix + "RefreshMainLevelup", [this](const ActionArgs&) { RefreshMainLevelup(); });
  r.Register(prefix + "RefreshGemLevelup", [this](const ActionArgs&) { RefreshGemLevelup(); });
  r.Register(prefix + "RefreshMukbangLevelup", [this](const ActionArgs&) { RefreshMukbangLevelup(); });
  r.Register(prefix + "OnMainUpgradeClick", [this](const ActionArgs&) { OnMainUpgradeClick(); });
  r.Register(prefix + "OnGemUpgradeClick", [this](const ActionArgs&) { OnGemUpgradeClick(); });
  if (window) r.RegisterNode(prefix + "window", window);
  if (stageLabel) r.RegisterNode(prefix + "stageLabel", stageLabel->GetNode());
  // Registers the box under its own name and its parts below it with a dot: with the prefix
  // "levelup." the main bar becomes "levelup.mainLevelupBox.slider". A missing box or part is left
  // out. The parts are read at this moment, so the boxes must have their fields set before this
  // runs.
  const auto boxNodes = [&](const std::string& boxName, LevelupBox* box) {
    if (!box) return;
    const std::string p = prefix + boxName + ".";
    r.RegisterNode(prefix + boxName, box->GetNode());
    if (box->titleLabel) r.RegisterNode(p + "titleLabel", box->titleLabel->GetNode());
    if (box->slider) r.RegisterNode(p + "slider", box->slider->GetNode());
    if (box->descLabel) r.RegisterNode(p + "descLabel", box->descLabel->GetNode());
    if (box->costLabel) r.RegisterNode(p + "costLabel", box->costLabel->GetNode());
    if (box->upgradeButton) r.RegisterNode(p + "upgradeButton", box->upgradeButton->GetNode());
  };
  boxNodes("mainLevelupBox", mainLevelupBox);
  boxNodes("gemLevelupBox", gemLevelupBox);
  boxNodes("mbLevelupBox", mbLevelupBox);
}

}  // namespace stall

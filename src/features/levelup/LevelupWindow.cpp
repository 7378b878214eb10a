/*
 * Turns the game's level records into up to three upgrade boxes and passes affordable upgrades on
 * to the game. The three box refreshes read the current record, pick the texts and an offer of
 * None, Short or Ready, and hand them to their LevelupBox; a price in money that is out of reach
 * also gets a waiting time. The main and gem clicks compare price and money again before calling
 * the game, because a dimmed button can still be pressed. They redraw nothing themselves: that
 * comes through OnGameChanged. Configure must run before RegisterActions, and Init before a
 * refresh.
 */
#include "features/levelup/LevelupWindow.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "ui/GameUIController.h"
#include "features/levelup/LevelupBox.h"
#include "engine/widgets/MessageWindow.h"

namespace stall {

namespace {

// level / max as a bar; a table with no levels above 0 reads as full.
float Progress(std::int32_t level, std::int32_t maxLevel) {
  if (maxLevel <= 0) return 1.0f;
  // The cast comes before the division: level 5 of 20 gives 0.25, where integer division would
  // give 0.
  return static_cast<float>(level) / static_cast<float>(maxLevel);
}

// The top level wins over money: without a next level the answer is None whatever canPay says.
LevelupBox::Offer OfferFor(bool hasNext, bool canPay) {
  if (!hasNext) return LevelupBox::Offer::None;
  return canPay ? LevelupBox::Offer::Ready : LevelupBox::Offer::Short;
}

// Only a won price gets a time: gems come by luck, not at a pace.
void ShowWonOffer(LevelupBox& box, const GameController& game, std::int64_t price, LevelupBox::Offer offer) {
  // A Ready offer needs nothing here, as Show has already cleared the label.
  if (offer == LevelupBox::Offer::Short && game.gameUIController) {
    box.ShowEstimate(game.gameUIController->TimeToAfford(price));
  }
}

}  // namespace

GameController& LevelupWindow::Game() const {
  if (!gameController) throw std::runtime_error("LevelupWindow: used before Init(gameController)");
  return *gameController;
}

void LevelupWindow::Init(GameController* controller) {
  gameController = controller;
  if (controller) controller->ListenToChanges(Event<GameChange>::Listener::Bind<&LevelupWindow::OnGameChanged>(this));
  // D2 pads to two digits, so stage 3 reads "Stage 03". The boxes are not filled here; OpenWindow
  // does that.
  if (stageLabel) stageLabel->SetText(Format("Stage {0:D2}", {Game().stageId}));
}

void LevelupWindow::OnGameChanged(GameChange changes) {
  // Separate tests, not else-if, because one change value can carry several flags and each touched
  // box must be redrawn.
  if (Has(changes, GameChange::MainLevel)) RefreshMainLevelup();
  if (Has(changes, GameChange::GemLevel)) RefreshGemLevelup();
  if (Has(changes, GameChange::MukbangLevel)) RefreshMukbangLevelup();
}

void LevelupWindow::OpenWindow() {
  // Filled before it is shown, so it opens with current values rather than those of the last
  // visit.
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
  // Both halves matter: the level bound caps the upgrade, and nextInfo is dereferenced below.
  const bool hasNext = level < maxLevel && cur.nextInfo;
  if (hasNext) {
    desc = Format("다음레벨 <color=#F5CA65>{0:#,##0}%", {cur.nextInfo->buff});
    cost = Format("₩ {0:#,##0}", {cur.nextInfo->cost});
  } else {
    desc = Format("MAX <color=#F5CA65>{0:#,##0}%", {cur.buff});
  }
  // The second hasNext guards nextInfo: at the top the && stops before the pointer is read. Money
  // equal to the cost counts as enough.
  const LevelupBox::Offer offer = OfferFor(hasNext, hasNext && game.moneyCount >= cur.nextInfo->cost);
  mainLevelupBox->Show(title, Progress(level, maxLevel), desc, cost, offer);
  if (hasNext) ShowWonOffer(*mainLevelupBox, game, cur.nextInfo->cost, offer);
}

void LevelupWindow::RefreshGemLevelup() {
  if (!gemLevelupBox) return;
  const GameController& game = Game();
  const GemLevelInfo& gem = game.gemLevelInfo();
  const std::int32_t maxLevel = GemLevelInfo::MAX_LEVEL;
  const std::string title = Format("보석 발견 확률 Lv.{0}", {gem.level});
  std::string desc;
  std::string cost;
  const bool hasNext = gem.level < maxLevel && gem.nextInfo;
  if (hasNext) {
    // F3 keeps three decimals, so a chance of 0.5 reads 0.500%.
    desc = Format("다음레벨 <color=#B9F673>{0:F3}%", {gem.nextInfo->percent});
    cost = Format("₩ {0:N0}", {gem.nextInfo->cost});
  } else {
    desc = Format("MAX <color=#B9F673>{0:F3}%", {gem.percent});
  }
  const LevelupBox::Offer offer = OfferFor(hasNext, hasNext && game.moneyCount >= gem.nextInfo->cost);
  gemLevelupBox->Show(title, Progress(gem.level, maxLevel), desc, cost, offer);
  if (hasNext) ShowWonOffer(*gemLevelupBox, game, gem.nextInfo->cost, offer);
}

void LevelupWindow::RefreshMukbangLevelup() {
  if (!mbLevelupBox) return;
  const GameController& game = Game();
  if (game.stageId < GameConst::MAX_STAGE_ID) {
    mbLevelupBox->SetVisible(false);
    return;
  }
  // Needed on each pass, since an earlier refresh at a lower stage may have hidden the box.
  mbLevelupBox->SetVisible(true);
  const MukbangLevelInfo& mb = game.mukbangLevelInfo();
  const std::int32_t maxLevel = MukbangLevelInfo::MAX_LEVEL;
  const std::string title = Format("먹방 Lv.{0}", {mb.level});
  if (mb.level < maxLevel && mb.nextInfo) {
    // Taps a plate takes now and at the next level: a level that keeps the count reads as such.
    const std::string desc = Format("한 접시 {0}번 → <color=#B9F673>{1}번", {mb.reqClickCount, mb.nextInfo->reqClickCount});
    // Priced in gems, not money, so this box asks for no waiting time.
    const bool canPay = game.gemCount >= mb.nextInfo->gemCost;
    mbLevelupBox->Show(title, Progress(mb.level, maxLevel), desc, Format("x{0}", {mb.nextInfo->gemCost}),
                       canPay ? LevelupBox::Offer::Ready : LevelupBox::Offer::Short);
  } else {
    // Here MAX goes in the price label and the description keeps the current count; the other two
    // boxes put MAX in the description and leave the price empty.
    mbLevelupBox->Show(title, Progress(mb.level, maxLevel), Format("한 접시 {0}번", {mb.reqClickCount}), "MAX",
                       LevelupBox::Offer::None);
  }
}

// Checks afresh, as the box may have been drawn before the money changed. With 500 in hand a price
// of 500 is bought; 499 brings the refusal.
void LevelupWindow::OnMainUpgradeClick() {
  GameController& game = Game();
  if (game.playerLevel >= PlayerLevelInfo::MAX_LEVEL) return;
  const PlayerLevelInfo& cur = game.playerLevelInfo();
  if (!cur.nextInfo) return;
  if (game.moneyCount >= cur.nextInfo->cost) {
    game.OnMainLevelupClick();
  } else {
    ShowRefusal("req_money");
  }
}

void LevelupWindow::OnGemUpgradeClick() {
  GameController& game = Game();
  const GemLevelInfo& gem = game.gemLevelInfo();
  // A missing nextInfo alone marks the top here and ends the press silently.
  if (!gem.nextInfo) return;
  if (game.moneyCount >= gem.nextInfo->cost) {
    game.OnGemLevelupClick();
  } else {
    ShowRefusal("req_money");
  }
}

// Expects a message id, not finished text; without a message window the refusal is silent.
void LevelupWindow::ShowRefusal(const char* messageId) {
  if (errorMessageWindow) errorMessageWindow->ShowMessage(Game().GetMessage(messageId), {});
}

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
  // Names a box and its parts under the prefix: with "levelup." the main title becomes
  // "levelup.mainLevelupBox.titleLabel". Parts still null are skipped, so the boxes must be
  // configured before this runs.
  const auto boxNodes = [&](const std::string& boxName, LevelupBox* box) {
    if (!box) return;
    const std::string p = prefix + boxName + ".";
    r.RegisterNode(prefix + boxName, box->GetNode());
    if (box->titleLabel) r.RegisterNode(p + "titleLabel", box->titleLabel->GetNode());
    if (box->slider) r.RegisterNode(p + "slider", box->slider->GetNode());
    if (box->descLabel) r.RegisterNode(p + "descLabel", box->descLabel->GetNode());
    if (box->costLabel) r.RegisterNode(p + "costLabel", box->costLabel->GetNode());
    if (box->estimateLabel) r.RegisterNode(p + "estimateLabel", box->estimateLabel->GetNode());
    if (box->upgradeButton) r.RegisterNode(p + "upgradeButton", box->upgradeButton->GetNode());
  };
  boxNodes("mainLevelupBox", mainLevelupBox);
  boxNodes("gemLevelupBox", gemLevelupBox);
  boxNodes("mbLevelupBox", mbLevelupBox);
}

}  // namespace stall

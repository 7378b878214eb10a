// GameController with the real windows of the game scene: the questions it asks, the messages it
// shows, the opening script and cuts, the map and the ending.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/CoreFixture.h"
#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/LocalAdvertService.h"
#include "engine/widgets/Label.h"
#include "ui/CharacterScriptPlayer.h"
#include "features/map/MapWindow.h"
#include "engine/widgets/MessageWindow.h"
#include "ui/ShortcutPlayer.h"

namespace stall {
namespace {

// A message window as a layout would give it: a hidden root with a title and a message label.
MessageWindow* AddMessageWindow(Node& parent, const std::string& name) {
  Node* node = parent.CreateChild(name);
  auto* window = node->AddComponent<MessageWindow>();
  // The component sits on the outer node and the part that is shown or hidden is a child, so
  // hiding the window leaves the node that carries the component active.
  window->window = node->CreateChild("window");
  window->window->Hide();
  window->titleLabel = window->window->CreateChild("title")->AddComponent<Label>();
  window->messageLabel = window->window->CreateChild("message")->AddComponent<Label>();
  return window;
}

// The save lives as long as the test while Launch replaces the engine, so a second Launch in one
// test acts as leaving the game and coming back to the same save. Whatever a test writes to the
// save before Launch is the state the game starts from.
class GameControllerSceneTest : public ::testing::Test {
 protected:
  void Launch(bool startGame = true) {
    // The new engine is fully built before the assignment destroys the old one. The setup function
    // points gc and map at the new scene, so pointers or references a test took from an earlier
    // Launch must not be used afterwards.
    engine_ = std::make_unique<testing::TestEngine>(
        [this](Scene& scene) {
          gc = testing::AddGameController(scene);
          gc->errorMessageWindow = AddMessageWindow(scene.Root(), "errorMessageWindow");
          gc->okMessageWindow = AddMessageWindow(scene.Root(), "okMessageWindow");
          gc->noticeMessageWindow = AddMessageWindow(scene.Root(), "noticeMessageWindow");

          Node* mapNode = scene.Root().CreateChild("mapWindow");
          map = mapNode->AddComponent<MapWindow>();
          map->window = mapNode->CreateChild("window");
          map->window->Hide();
          gc->mapWindow = map;

          Node* scriptNode = scene.Root().CreateChild("charScriptPlayer");
          gc->charScriptPlayer = scriptNode->AddComponent<CharacterScriptPlayer>();
          gc->charScriptPlayer->charMessageWindow = AddMessageWindow(*scriptNode, "charMessageWindow");

          Node* cutNode = scene.Root().CreateChild("shortCutPlayer");
          gc->shortCutPlayer = cutNode->AddComponent<ShortcutPlayer>();
          gc->shortCutPlayer->window = cutNode->CreateChild("window");
          gc->shortCutPlayer->window->Hide();
          gc->shortCutPlayer->startCuts = {"cut_start_01", "cut_start_02"};
          gc->shortCutPlayer->endingCuts = {"cut_ending_01"};

          Node* adsNode = scene.Root().CreateChild("adsController");
          gc->adsController = adsNode->AddComponent<AdsController>();
          // The controller is handed a pointer to the fixture's own advert service, which lets a
          // test script the outcome and decide when it arrives.
          gc->adsController->UseService(&adverts);
        },
        testing::CoreFixtureRoot());
    // Empty scenes are enough as targets, since the tests look at whether a switch is pending and
    // not at what the next scene holds.
    engine_->engine().RegisterScene("GameScene", [](Scene&) {});
    engine_->engine().RegisterScene("StartScene", [](Scene&) {});
    gc->InitGame();
    if (startGame) gc->StartGame();
  }

  // Marks the opening as seen so the scene starts straight into tapping.
  void SkipOpening() {
    // Has to run before Launch, because the start is what reads these flags. The script key
    // belongs to stage one; stage two, for example, keeps its own under st02_start.
    db().SaveIsCharScriptDone("st01_start", true);
    db().SaveIsShortCutDone("start", true);
  }

  GameDB& db() { return save.db(); }
  // These go through gc on each call, so they follow the latest Launch, and they need one to have
  // happened first.
  MessageWindow& ok() { return *gc->okMessageWindow; }
  MessageWindow& error() { return *gc->errorMessageWindow; }
  MessageWindow& notice() { return *gc->noticeMessageWindow; }
  bool MapOpen() { return map->window->IsActiveSelf(); }

  // Members are destroyed in reverse order, so the engine goes before the advert service and the
  // save that its scene uses. Keep engine_ declared after both.
  testing::TempSaveFile save;
  LocalAdvertService adverts;
  std::unique_ptr<testing::TestEngine> engine_;
  GameController* gc = nullptr;
  MapWindow* map = nullptr;
};

// ---- opening ----

TEST_F(GameControllerSceneTest, StageOneOpeningPlaysOnceAndTappingWaitsForTheScript) {
  // A non-zero start makes a dead tap (still 1000) and a live one (1000 + 100 = 1100) easy to tell
  // apart.
  db().SaveMoneyCount(1000);
  Launch();
  CharacterScriptPlayer& script = *gc->charScriptPlayer;
  EXPECT_EQ(script.LineCount(), 3);
  EXPECT_TRUE(script.charMessageWindow->IsOpen());
  EXPECT_EQ(script.charMessageWindow->MessageText(), "하나");
  EXPECT_TRUE(db().LoadIsCharScriptDone("st01_start")) << "seen as soon as it starts";
  EXPECT_TRUE(gc->shortCutPlayer->IsPlaying());
  EXPECT_EQ(gc->shortCutPlayer->shortcutType, ShortcutPlayer::ShortcutType::Start);
  EXPECT_TRUE(db().LoadIsShortCutDone("start"));

  EXPECT_FALSE(gc->isClickerMode);
  gc->OnFingerClickerDown(false);
  EXPECT_EQ(gc->moneyCount, 1000) << "tapping stays dead during the script";
  EXPECT_FALSE(gc->gameTimer->IsTimerOn());

  // One OK per line: the script has three, so two clicks leave tapping off and the third turns on
  // both tapping and the timer. The cuts are never advanced here, so tapping waits for the script
  // alone.
  script.charMessageWindow->OnOkButtonClick();
  script.charMessageWindow->OnOkButtonClick();
  EXPECT_FALSE(gc->isClickerMode);
  script.charMessageWindow->OnOkButtonClick();
  EXPECT_TRUE(gc->isClickerMode);
  EXPECT_TRUE(gc->gameTimer->IsTimerOn());
  gc->OnFingerClickerDown(false);
  EXPECT_EQ(gc->moneyCount, 1100);

  // Leaving and coming back: neither the script nor the cuts come again.
  Launch();
  EXPECT_TRUE(gc->isClickerMode);
  EXPECT_FALSE(gc->charScriptPlayer->charMessageWindow->IsOpen());
  EXPECT_FALSE(gc->shortCutPlayer->IsPlaying());
}

TEST_F(GameControllerSceneTest, OtherStagesPlayTheirScriptButNotTheCuts) {
  db().SaveCurrStageId(2);
  Launch();
  EXPECT_EQ(gc->charScriptPlayer->charMessageWindow->MessageText(), "김밥!");
  EXPECT_TRUE(db().LoadIsCharScriptDone("st02_start"));
  EXPECT_FALSE(gc->shortCutPlayer->IsPlaying());
  // The cuts' flag stays unset, so passing through another stage does not count as having seen
  // them.
  EXPECT_FALSE(db().LoadIsShortCutDone("start"));
}

// ---- next stage ----

TEST_F(GameControllerSceneTest, NextStageQuestionsAndTheirClosing) {
  SkipOpening();
  // Below the price of 5,000, so the first OK is refused.
  db().SaveMoneyCount(4000);
  Launch();

  gc->OnNextStageButtonClick();
  EXPECT_TRUE(MapOpen());
  ASSERT_TRUE(ok().IsOpen());
  EXPECT_EQ(ok().MessageText(), "₩5,000을 내고 다음 가게로 갈까요?");
  ok().OnCloseButtonClick();
  EXPECT_FALSE(MapOpen()) << "closing the first question closes the map";

  gc->OnNextStageButtonClick();
  ok().OnOkButtonClick();  // 4,000 of 5,000: refused, the map stays open
  EXPECT_TRUE(error().IsOpen());
  EXPECT_EQ(error().MessageText(), "돈이 부족해요!");
  EXPECT_TRUE(MapOpen());
  EXPECT_FALSE(ok().IsOpen());
  error().OnOkButtonClick();

  // Sets the running game's count only; the save still holds 4,000. The zero read back from the
  // save at the end is therefore 5,000 - 5,000 written by the purchase.
  gc->moneyCount = 5000;
  gc->OnNextStageButtonClick();
  ok().OnOkButtonClick();
  // The same window is used for both questions: the first OK checks the money and brings up the
  // second text, and nothing is paid until that one is confirmed too.
  ASSERT_TRUE(ok().IsOpen());
  EXPECT_EQ(ok().MessageText(), "달고나 가게로 이사합니다!");
  ok().OnCloseButtonClick();
  EXPECT_FALSE(MapOpen()) << "closing the second question closes the map too";
  EXPECT_EQ(gc->moneyCount, 5000) << "and spends nothing";
  EXPECT_EQ(db().LoadCurrStageId(), 1);

  gc->OnNextStageButtonClick();
  // The first OK accepts the price, the second confirms the move, which pays, saves stage 2 and
  // requests the scene switch.
  ok().OnOkButtonClick();
  ok().OnOkButtonClick();
  EXPECT_EQ(gc->moneyCount, 0);
  EXPECT_EQ(db().LoadMoneyCount(), 0);
  EXPECT_EQ(db().LoadCurrStageId(), 2);
  EXPECT_TRUE(engine_->engine().IsSceneSwitchPending());
}

TEST_F(GameControllerSceneTest, NextStageOnTheLastStagePlaysTheEnding) {
  db().SaveCurrStageId(6);
  // Far more than any price asked above, so an unchanged count shows that the ending is free and
  // not that a payment was refused.
  db().SaveMoneyCount(1'000'000'000);
  Launch();
  gc->OnNextStageButtonClick();
  EXPECT_FALSE(ok().IsOpen()) << "no question";
  EXPECT_FALSE(MapOpen());
  EXPECT_EQ(gc->moneyCount, 1'000'000'000) << "no cost";
  EXPECT_TRUE(gc->shortCutPlayer->IsPlaying());
  // Start and ending cuts share one player, so the type is what tells which of them is running.
  EXPECT_EQ(gc->shortCutPlayer->shortcutType, ShortcutPlayer::ShortcutType::Ending);
}

// ---- messages of other operations ----

TEST_F(GameControllerSceneTest, MukbangLevelUpShortOfGemsSaysSo) {
  db().SaveCurrStageId(6);
  db().SaveGemCount(2);
  Launch();
  gc->OnMukbangLevelUpButtonClick();
  EXPECT_TRUE(error().IsOpen());
  EXPECT_EQ(error().MessageText(), "보석이 부족해요!");
  EXPECT_EQ(gc->mukbangLevel, 0);
  EXPECT_EQ(gc->gemCount, 2);
}

TEST_F(GameControllerSceneTest, TotalBunsikNoticeHasTitleAndBuff) {
  db().SaveCurrStageId(6);
  // Marked before Launch so the game loads the whole set as cleared.
  for (std::string_view id : GameController::TOTAL_BUNSIK_MISSION_IDS) db().SaveIsMissionClear(id, true);
  Launch();
  gc->HandleTotalBunsik();
  ASSERT_TRUE(notice().IsOpen());
  EXPECT_EQ(notice().TitleText(), "종합 분식");
  EXPECT_EQ(notice().MessageText(), "수입 150%!");
}

// ---- adverts ----

TEST_F(GameControllerSceneTest, AdvertQuestionAndEveryOutcomeMessage) {
  SkipOpening();
  Launch();
  gc->OnAdButtonClick();
  ASSERT_TRUE(ok().IsOpen());
  EXPECT_EQ(ok().MessageText(), "광고를 보면 보석 5개와 부스터 1개!");
  ok().OnCloseButtonClick();
  // Outcomes are read after a Tick, so one is run here as well before looking for a message.
  adverts.Tick();
  EXPECT_FALSE(error().IsOpen()) << "closing the question shows nothing further";

  struct Case {
    const char* scripted;
    const char* message;
  };
  for (const Case c : {Case{"notready", "광고 준비 중"}, Case{"skipped", "광고를 건너뛰었어요"},
                       Case{"failed", "광고 실패"}, Case{"error", "광고 오류"}}) {
    SCOPED_TRACE(c.scripted);
    const std::int64_t gems = gc->gemCount;
    // Must be set before OK requests the advert. It holds for one advert: the last round below
    // sets nothing and gets the reward, although "error" was scripted just before it.
    adverts.SetNextOutcome(c.scripted);
    gc->OnAdButtonClick();
    ok().OnOkButtonClick();
    adverts.Tick();
    ASSERT_TRUE(error().IsOpen());
    EXPECT_EQ(error().MessageText(), c.message);
    EXPECT_EQ(gc->gemCount, gems);
    // Closed in each round, so the next check cannot pass on a message left over from the previous
    // outcome.
    error().OnOkButtonClick();
  }

  const std::int64_t gems = gc->gemCount;
  gc->OnAdButtonClick();
  ok().OnOkButtonClick();
  adverts.Tick();
  EXPECT_FALSE(error().IsOpen()) << "a granted reward shows no message";
  // The 5 gems are the amount the question promised, and they reach the running game and the save
  // alike.
  EXPECT_EQ(gc->gemCount, gems + 5);
  EXPECT_EQ(db().LoadGemCount(), gems + 5);
}

}  // namespace
}  // namespace stall

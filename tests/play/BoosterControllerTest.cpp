// The booster on a real GameController: its 100 presses at ten times the income, its refusals,
// and how it treats finger taps, the auto-click option and blocked taps.
#include <gtest/gtest.h>

#include "play/MukbangController.h"
#include "play/PlayTestScene.h"

namespace stall::testing {
namespace {

// Ticks frames of the given length until the booster has finished; returns the seconds taken.
float RunUntilBoosterDone(PlayTestScene& s, float frameDelta) {
  // The seconds come from the scene's clock, not from the frame count, so runs at different frame
  // lengths can be compared.
  const float start = s.Now();
  // The limit of 10000 frames keeps a booster that never finishes from hanging the run. At 1/60 s
  // a frame it allows about 166 s, far more than the 10 s a booster needs.
  for (int i = 0; i < 10000 && s.booster->isBoosterRunning; ++i) s.t().engine().Tick(frameDelta);
  return s.Now() - start;
}

// Follows one booster from click to finish, with a fresh scene for each frame length. The state is
// checked once before the first tick, when the click has already spent a booster and swapped the
// timers, and again after the last press, when the swap must be undone.
TEST(BoosterControllerTest, MakesExactlyHundredPressesAtTenTimesTheIncomeAtAnyFrameRate) {
  struct Case {
    float frameDelta;
    float minSeconds;
    float maxSeconds;
  };
  // Below 10 frames a second the timer fires once a frame, so the run takes longer.
  const Case cases[] = {{1.0f / 50.0f, 10.0f, 10.3f}, {1.0f / 60.0f, 10.0f, 10.3f}, {0.2f, 19.9f, 21.0f}};
  // 100 presses 0.1 s apart take 10 s at 50 or 60 frames a second. With 0.2 s frames there is one
  // press a frame, so 100 x 0.2 = 20 s, which lies inside 19.9 to 21.0.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame " << c.frameDelta << " s");
    PlayTestScene s;
    s.gc->boosterCount = 3;
    s.gc->isAutoClickEnabled = false;  // booster taps are finger taps: they earn all the same
    // The game timer is on beforehand so that the test can see the booster switch it off for the
    // run and on again at the end.
    s.gameTimer->SetTimerOn(true);
    s.booster->OnBoosterButtonClick();

    EXPECT_EQ(s.gc->boosterCount, 2);
    // The lower count is already in the save when the run starts, so a game closed halfway does
    // not get the booster back.
    EXPECT_EQ(GameDB::GetInstance().LoadBoosterCount(), 2);
    EXPECT_EQ(s.booster->boosterLabel->Text(), "2");
    EXPECT_FALSE(s.booster->boosterButtonBox->IsActiveSelf());
    EXPECT_TRUE(s.gc->isBoosterMode);
    EXPECT_TRUE(s.booster->isBoosterRunning);
    EXPECT_FALSE(s.gameTimer->IsTimerOn());
    EXPECT_TRUE(s.boosterTimer->IsTimerOn());
    const GameTimer::Schedule* schedule = s.boosterTimer->FindSchedule("booster");
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->repeat, 100);
    EXPECT_EQ(s.booster->tickTotal, 100);

    const float seconds = RunUntilBoosterDone(s, c.frameDelta);
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    EXPECT_EQ(s.booster->currTick, 100);
    EXPECT_EQ(s.gc->moneyCount, 100 * 10);
    EXPECT_FALSE(s.gc->isBoosterMode);
    EXPECT_TRUE(s.booster->boosterButtonBox->IsActiveSelf());
    EXPECT_TRUE(s.gameTimer->IsTimerOn());
    EXPECT_FALSE(s.boosterTimer->IsTimerOn());

    // Nothing more comes after the finish.
    s.t().engine().Tick(1.0f);
    // A whole second is ten times the press interval, so a schedule still alive would show up as
    // extra money.
    s.t().engine().Tick(1.0f);
    EXPECT_EQ(s.gc->moneyCount, 100 * 10);
  }
}

TEST(BoosterControllerTest, FingerTapsAndAutoClicksAreIgnoredWhileItRuns) {
  PlayTestScene s;
  s.gc->boosterCount = 1;
  // Arms the idle click, which does not run by itself. Without this the idle stretch below would
  // prove nothing.
  s.clicker->StartAutoClickTimer();
  s.booster->OnBoosterButtonClick();
  for (int i = 0; i < 20; ++i) {
    s.driver().Down(PlayTestScene::kPlayfield);
    // The clicker still takes the press; GameController ignores it.
    EXPECT_EQ(s.clicker->lastClickTime, s.Now());
    s.driver().Up(PlayTestScene::kPlayfield);
    s.driver().RunSeconds(0.25f);
  }
  // Then idle long enough for automatic taps, still within the booster.
  s.driver().RunSeconds(3.5f);
  // The taps take 20 x 0.25 = 5 s and the idle stretch 3.5 s, about 8.5 s of the 10 s run. The
  // idle stretch is longer than the 3 s auto-click wait, so an automatic press falls inside the
  // booster.
  RunUntilBoosterDone(s, s.driver().FrameDelta());
  // Only the booster's own presses earned.
  EXPECT_EQ(s.gc->moneyCount, 100 * 10);
}

// Calls the click handler directly, so the refusals must come from the handler itself and not from
// the button being hidden.
TEST(BoosterControllerTest, IsRefusedWithoutBoostersAndWhileOneRuns) {
  PlayTestScene s;
  s.gc->boosterCount = 0;
  s.booster->RefreshBoosterButton(0);
  s.booster->OnBoosterButtonClick();
  EXPECT_FALSE(s.gc->isBoosterMode);
  EXPECT_FALSE(s.booster->isBoosterRunning);
  EXPECT_EQ(s.boosterTimer->FindSchedule("booster"), nullptr);
  EXPECT_TRUE(s.booster->boosterButtonBox->IsActiveSelf());
  EXPECT_EQ(s.booster->boosterLabel->Text(), "0");
  // 11 s is longer than a full run, so a booster started by mistake would have earned by now.
  s.driver().RunSeconds(11.0f);
  EXPECT_EQ(s.gc->moneyCount, 0);

  s.gc->boosterCount = 2;
  s.booster->OnBoosterButtonClick();
  s.driver().RunSeconds(1.0f);
  // The second click comes one second into the run. The count stays at 1 instead of 0, and the
  // income ends at 1000: the click neither spends a booster nor restarts or extends the run.
  s.booster->OnBoosterButtonClick();
  EXPECT_EQ(s.gc->boosterCount, 1);
  RunUntilBoosterDone(s, s.driver().FrameDelta());
  EXPECT_EQ(s.gc->moneyCount, 100 * 10);
}

// With taps blocked the booster still counts its 100 ticks and finishes, but no press earns.
TEST(BoosterControllerTest, BoosterTapsStaySubjectToBlockedTaps) {
  PlayTestScene s;
  s.gc->boosterCount = 1;
  s.gc->isClickerOff = true;
  s.booster->OnBoosterButtonClick();
  RunUntilBoosterDone(s, s.driver().FrameDelta());
  EXPECT_EQ(s.booster->currTick, 100);
  EXPECT_EQ(s.gc->moneyCount, 0);
}

// On air the presses fill plates instead of earning: 100 presses at 4 a plate empty 25. The
// tenfold factor does not apply to them, or there would be 250.
TEST(BoosterControllerTest, CountsAsEatingClicksOnAir) {
  PlayTestScene s;
  auto* mukbang = s.t().root().CreateChild("Mukbang")->AddComponent<MukbangController>();
  s.gc->mukbangController = mukbang;
  mukbang->Init(s.gc);
  mukbang->plateReqClickCount = 4;
  s.gc->isClickerMode = false;
  s.gc->isMukbangMode = true;
  s.gc->isAutoClickEnabled = false;
  s.gc->boosterCount = 1;
  s.booster->OnBoosterButtonClick();
  RunUntilBoosterDone(s, s.driver().FrameDelta());
  EXPECT_EQ(mukbang->GetEmptyPlateCount(), 25);
  EXPECT_EQ(s.gc->moneyCount, 0);
}

TEST(BoosterControllerTest, StopBoosterEndsItAtTheNextTick) {
  PlayTestScene s;
  s.gc->boosterCount = 1;
  s.booster->OnBoosterButtonClick();
  s.driver().RunSeconds(2.0f);
  const std::int64_t before = s.gc->moneyCount;
  // Stopping does not finish the run on the spot; the booster timer has to tick once more. The
  // bounds leave room for two late presses of 10 each.
  s.booster->StopBooster();
  const float seconds = RunUntilBoosterDone(s, s.driver().FrameDelta());
  EXPECT_LE(seconds, 0.25f);
  EXPECT_FALSE(s.gc->isBoosterMode);
  EXPECT_LE(s.gc->moneyCount - before, 2 * 10);
  EXPECT_TRUE(s.booster->boosterButtonBox->IsActiveSelf());
}

// Starts the booster without the button's click handler, so the booster timer has to be switched
// on by hand. A length of 1 s at 0.1 s a press gives 10 ticks, and the empty handler must not keep
// the run from finishing.
TEST(BoosterControllerTest, FinishesWithoutAHandler) {
  PlayTestScene s;
  s.boosterTimer->SetTimerOn(true);
  s.booster->StartBooster(0.1f, 1.0f, {});
  EXPECT_EQ(s.booster->tickTotal, 10);
  EXPECT_FALSE(s.booster->boosterButtonBox->IsActiveSelf());
  RunUntilBoosterDone(s, s.driver().FrameDelta());
  EXPECT_FALSE(s.booster->isBoosterRunning);
  EXPECT_EQ(s.booster->currTick, 10);
  EXPECT_TRUE(s.booster->boosterButtonBox->IsActiveSelf());
}

}  // namespace
}  // namespace stall::testing

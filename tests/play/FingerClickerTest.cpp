// The clicker on a real GameController: which presses earn, the idle auto-click's timing with a
// finger held, and several fingers at once.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameConst.h"
#include "play/PlayTestScene.h"

namespace stall::testing {
namespace {

// Frames until the clicker's idle wait has passed and its automatic press has been released.
void RunPastAutoClickWait(PlayTestScene& s) { s.driver().RunSeconds(GameConst::AUTO_CLICKER_INTERVAL_SEC + 0.3f); }

TEST(FingerClickerTest, AutomaticTapsEarnOnlyWithTheOptionFingerTapsAlways) {
  struct Case {
    bool option;
    bool automatic;
    std::int64_t money;
  };
  const Case cases[] = {{true, false, 1}, {false, false, 1}, {true, true, 1}, {false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "option " << c.option << ", automatic " << c.automatic);
    PlayTestScene s;
    s.gc->isAutoClickEnabled = c.option;
    if (c.automatic) {
      s.clicker->StartAutoClickTimer();
      RunPastAutoClickWait(s);
      // The press was made (it restarted the wait) whether or not it earned.
      EXPECT_GT(s.clicker->lastClickTime, 3.0f);
    } else {
      s.driver().Tap(PlayTestScene::kPlayfield);
    }
    EXPECT_EQ(s.gc->moneyCount, c.money);
    EXPECT_EQ(GameDB::GetInstance().LoadMoneyCount(), c.money);
  }
}

TEST(FingerClickerTest, NoAutoClickBeforeTheGameArmsIt) {
  PlayTestScene s;
  s.driver().RunSeconds(20.0f);
  EXPECT_EQ(s.gc->moneyCount, 0);
  EXPECT_EQ(s.clicker->GetNode()->RoutineCount(), 0u);
}

TEST(FingerClickerTest, IdleAutoClickRepeatsEveryThreeSeconds) {
  PlayTestScene s;
  s.clicker->StartAutoClickTimer();
  s.driver().RunSeconds(2.9f);
  EXPECT_EQ(s.gc->moneyCount, 0);
  s.driver().RunSeconds(0.2f);
  EXPECT_EQ(s.gc->moneyCount, 1);
  s.driver().RunSeconds(2.8f);
  EXPECT_EQ(s.gc->moneyCount, 1);
  s.driver().RunSeconds(0.3f);
  EXPECT_EQ(s.gc->moneyCount, 2);
  // A finger press restarts the wait.
  s.driver().RunSeconds(2.0f);
  s.driver().Tap(PlayTestScene::kPlayfield);
  EXPECT_EQ(s.gc->moneyCount, 3);
  s.driver().RunSeconds(2.8f);
  EXPECT_EQ(s.gc->moneyCount, 3);
  s.driver().RunSeconds(0.4f);
  EXPECT_EQ(s.gc->moneyCount, 4);
}

TEST(FingerClickerTest, FingerHeldPastTheWaitStartsARoutineEachFrameUntilTheFirstRelease) {
  PlayTestScene s;
  Node* node = s.clicker->GetNode();
  s.clicker->StartAutoClickTimer();
  s.driver().Down(PlayTestScene::kPlayfield);
  ASSERT_EQ(s.gc->moneyCount, 1);
  const double pressTime = s.clicker->lastClickTime;

  // Run until the first auto routine starts: its press is ignored under the held finger.
  int guard = 0;
  while (node->RoutineCount() == 0 && guard++ < 400) s.driver().RunFrames(1);
  ASSERT_EQ(node->RoutineCount(), 1u);
  EXPECT_GT(s.Now() - pressTime, GameConst::AUTO_CLICKER_INTERVAL_SEC);
  EXPECT_EQ(s.clicker->lastClickTime, pressTime);

  // One more routine per frame while the presses fail and earn nothing. In the frame of the
  // first release the count holds (one started, one done); the next frame's press is accepted
  // (one started, the second done).
  std::vector<std::size_t> counts{1};
  while (s.gc->moneyCount == 1 && guard++ < 400) {
    s.driver().RunFrames(1);
    counts.push_back(node->RoutineCount());
  }
  ASSERT_GE(counts.size(), 3u);
  const std::size_t k = counts.back();
  // 0.1 s at 50 frames a second: five routines, six if the clock rounds the other way.
  EXPECT_GE(k, 5u);
  EXPECT_LE(k, 6u);
  ASSERT_EQ(counts.size(), k + 2);
  for (std::size_t i = 0; i < k; ++i) EXPECT_EQ(counts[i], i + 1) << "frame " << i;
  EXPECT_EQ(counts[k], k);
  // The accepted auto press restarted the wait while the finger is still down.
  EXPECT_EQ(s.gc->moneyCount, 2);
  EXPECT_EQ(s.clicker->lastClickTime, s.Now());

  // The routines drain within 0.1 s; no new one starts.
  s.driver().RunSeconds(0.2f);
  EXPECT_EQ(node->RoutineCount(), 0u);
  EXPECT_FALSE(s.clicker->isFingerDown);
  EXPECT_EQ(s.gc->moneyCount, 2);

  // The finger's own release is one more release and no press.
  s.driver().Up(PlayTestScene::kPlayfield);
  EXPECT_FALSE(s.clicker->isFingerDown);
  EXPECT_EQ(s.gc->moneyCount, 2);
}

TEST(FingerClickerTest, SecondFingerIsIgnoredWhileTheFirstIsHeldAndEachReleaseCounts) {
  PlayTestScene s;
  s.driver().Down(PlayTestScene::kPlayfield, 0);
  s.driver().Down(PlayTestScene::kPlayfield2, 1);
  EXPECT_EQ(s.gc->moneyCount, 1);
  EXPECT_TRUE(s.clicker->isFingerDown);
  s.driver().Up(PlayTestScene::kPlayfield2, 1);
  // The second finger's release clears the press though the first is still down.
  EXPECT_FALSE(s.clicker->isFingerDown);
  s.driver().Down(PlayTestScene::kPlayfield2, 1);
  EXPECT_EQ(s.gc->moneyCount, 2);
  s.driver().Up(PlayTestScene::kPlayfield2, 1);
  s.driver().Up(PlayTestScene::kPlayfield, 0);
  EXPECT_FALSE(s.clicker->isFingerDown);
  EXPECT_EQ(s.gc->moneyCount, 2);
}

TEST(FingerClickerTest, TapsOverTheInterfaceNeverReachTheClicker) {
  PlayTestScene s;
  s.driver().Tap(PlayTestScene::kButton);
  EXPECT_EQ(s.buttonClicks, 1);
  EXPECT_EQ(s.gc->moneyCount, 0);
  EXPECT_FALSE(s.clicker->isFingerDown);
  s.driver().Tap(PlayTestScene::kPlayfield);
  EXPECT_EQ(s.gc->moneyCount, 1);
}

TEST(FingerClickerTest, FingerDownOnTheInterfaceDropsTheOtherFingersRelease) {
  // Finger 0 on the playfield, then finger 1 on a button: the flag of the latest touch-down
  // drops finger 0's release, so the clicker still counts a press held.
  {
    PlayTestScene s;
    s.driver().Down(PlayTestScene::kPlayfield, 0);
    s.driver().Down(PlayTestScene::kButton, 1);
    s.driver().Up(PlayTestScene::kPlayfield, 0);
    EXPECT_TRUE(s.clicker->isFingerDown);
    s.driver().Up(PlayTestScene::kButton, 1);
    EXPECT_TRUE(s.clicker->isFingerDown);
    EXPECT_EQ(s.gc->moneyCount, 1);
  }

  // The opposite order: the button finger's release is taken as a playfield release.
  PlayTestScene r;
  r.driver().Down(PlayTestScene::kButton, 1);
  r.driver().Down(PlayTestScene::kPlayfield, 0);
  EXPECT_TRUE(r.clicker->isFingerDown);
  r.driver().Up(PlayTestScene::kButton, 1);
  EXPECT_FALSE(r.clicker->isFingerDown);
  EXPECT_EQ(r.buttonClicks, 1);
  EXPECT_EQ(r.gc->moneyCount, 1);
}

TEST(FingerClickerTest, TapsAreIgnoredWhileClickerIsOff) {
  PlayTestScene s;
  s.gc->isClickerOff = true;
  s.driver().Tap(PlayTestScene::kPlayfield);
  s.clicker->StartAutoClickTimer();
  RunPastAutoClickWait(s);
  EXPECT_EQ(s.gc->moneyCount, 0);
  s.gc->isClickerOff = false;
  s.driver().Tap(PlayTestScene::kPlayfield);
  EXPECT_EQ(s.gc->moneyCount, 1);
}

}  // namespace
}  // namespace stall::testing

// The broadcast screen: plates stacking by clicks, the plate label, the streamer's and the plate's
// triggers, the click sound, the guest's lines at their seconds, and a fresh screen per broadcast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BroadcastWorld.h"
#include "engine/Animator.h"
#include "engine/Log.h"

namespace stall {
namespace {

using testing::BroadcastWorld;

// Plays whole broadcasts on a BroadcastWorld that each test builds for itself. A test opens the
// screen with StartBroadcast, or with the on-air and start buttons when something must happen in
// between, then feeds it presses through Clicks and time through Seconds or Tick. The outcome is
// read from the mukbang controller's nodes and labels, from the game controller's mode and
// subscribers, and from the audio play count. Plates depend on clicks, while the countdown, the
// guest's lines and the end of the broadcast depend on time.
TEST(MukbangControllerTest, PlatesStackATenthOfAPlateHigherAndInFront) {
  BroadcastWorld w;
  w.StartBroadcast();
  MukbangController& m = *w.mukbang;
  EXPECT_EQ(w.Text(m.plateLabel), "x00");
  w.Clicks(1);
  EXPECT_EQ(m.GetEmptyPlateCount(), 0);
  EXPECT_EQ(m.clickCount, 1);
  // At two clicks a plate, the first click left a remainder of 1 and no plate; these five make six
  // in all, so three plates and a remainder of 0.
  w.Clicks(5);
  ASSERT_EQ(m.GetEmptyPlateCount(), 3);
  EXPECT_EQ(m.clickCount, 0);
  EXPECT_EQ(w.Text(m.plateLabel), "x03");

  const Node& templ = *m.emptyPlate;
  EXPECT_FALSE(templ.IsActiveSelf()) << "the template stays hidden";
  for (std::size_t n = 0; n < m.emptyPlates.size(); ++n) {
    SCOPED_TRACE(n);
    const Node& plate = *m.emptyPlates[n];
    EXPECT_EQ(plate.Parent(), templ.Parent());
    EXPECT_TRUE(plate.IsActiveInHierarchy());
    const float h = plate.WorldBounds().h;
    EXPECT_FLOAT_EQ(h, 1.5f);
    EXPECT_FLOAT_EQ(plate.position.x, templ.position.x);
    // With a height of 1.5 each plate sits 0.15 above the one before: plate 2 is 0.30 above the
    // template and at z -0.02. The smaller z puts the later plate in front.
    EXPECT_FLOAT_EQ(plate.position.y, templ.position.y + h * 0.1f * static_cast<float>(n));
    EXPECT_FLOAT_EQ(plate.position.z, -0.01f * static_cast<float>(n));
  }
}

TEST(MukbangControllerTest, PlateLabelGrowsToThreeDigits) {
  BroadcastWorld w;
  w.StartBroadcast();
  // 198 clicks at two a plate give 99 plates. The label pads to at least two digits, as in "x03",
  // and must widen rather than cut off when the next two clicks make 100.
  w.Clicks(99 * 2);
  EXPECT_EQ(w.Text(w.mukbang->plateLabel), "x99");
  w.Clicks(2);
  EXPECT_EQ(w.Text(w.mukbang->plateLabel), "x100");
}

TEST(MukbangControllerTest, OneClickAPlateAtAHigherMukbangLevel) {
  // The level is stored through the callback, so the controller takes its click requirement from
  // the saved level: 1 instead of 2.
  BroadcastWorld w([](GameDB& db) { db.SaveMukbangLevel(1); });
  w.StartBroadcast();
  EXPECT_EQ(w.mukbang->plateReqClickCount, 1);
  w.Clicks(4);
  EXPECT_EQ(w.mukbang->GetEmptyPlateCount(), 4);
}

TEST(MukbangControllerTest, StreamerAndPlateFollowTheClicks) {
  BroadcastWorld w;
  w.StartBroadcast();
  MukbangController& m = *w.mukbang;
  // A short tick lets the animators take their triggers without running a state to its end.
  w.engine().Tick(0.01f);
  EXPECT_EQ(m.parkAnimator->CurrentState(), "Normal");
  EXPECT_EQ(m.plateAnimator->CurrentState(), "NewPlate") << "the first plate arrives at the start";

  w.gc->OnFingerClickerDown(false);
  w.engine().Tick(0.01f);
  EXPECT_EQ(m.parkAnimator->CurrentState(), "ClickDown");
  w.gc->OnFingerClickerUp(false);
  w.engine().Tick(0.01f);
  EXPECT_EQ(m.parkAnimator->CurrentState(), "ClickUp");
  // A full second lets the NewPlate state finish, so that seeing it again below proves a second
  // trigger. The press and release above already counted as the first click.
  w.engine().Tick(1.0f);
  EXPECT_EQ(m.plateAnimator->CurrentState(), "Normal");
  w.Clicks(1);  // the second click empties a plate
  w.engine().Tick(0.01f);
  EXPECT_EQ(m.plateAnimator->CurrentState(), "NewPlate");
}

TEST(MukbangControllerTest, AutoPressesCountButPlayNoClickSound) {
  BroadcastWorld w;
  w.StartBroadcast();
  // Sounds played by the start itself are left out by comparing with this count.
  const std::size_t before = w.audio.PlayCount();
  w.Clicks(3, /*isAuto=*/true);
  EXPECT_EQ(w.audio.PlayCount(), before);
  EXPECT_EQ(w.mukbang->GetEmptyPlateCount(), 1);
  // The three automatic clicks made one plate and left one click over. Three more bring the total
  // to six, hence three plates: both kinds of press share one counter.
  w.Clicks(3, /*isAuto=*/false);
  EXPECT_EQ(w.audio.PlayCount(), before + 3);
  EXPECT_EQ(w.mukbang->GetEmptyPlateCount(), 3);
}

TEST(MukbangControllerTest, ResultPlaysTheEndSound) {
  BroadcastWorld w;
  w.StartBroadcast();
  const std::size_t before = w.audio.PlayCount();
  // The broadcast lasts 18 seconds, so this runs exactly to its end, where one sound is expected.
  w.Seconds(18.0f);
  EXPECT_EQ(w.audio.PlayCount(), before + 1);
}

TEST(MukbangControllerTest, GuestSpeaksAtZeroThreeSixEightAndThirteenSeconds) {
  BroadcastWorld w;
  w.gc->OnOnAirButtonClick();
  // Invited before the start button, so the guest is present for the line at second 0.
  w.gc->OnInviteButtonClick(w.gc->guestInfos.at(0));
  MukbangController& m = *w.mukbang;
  ASSERT_NE(m.guestAnimator, nullptr);
  m.OnMukbangStartButtonClick();

  struct Moment {
    float at;  // seconds since the start
    const char* countdown;
    const char* line;
    const char* pose;
  };
  // Rows sit on a line's second or inside the gap that follows, where line and pose must hold. The
  // countdown rounds the remaining time up: at 2.5 seconds 15.5 remain and it shows 16, and at
  // 17.5 it shows 01.
  const std::vector<Moment> moments = {
      {0.0f, "18", "첫 줄", "ClickUp"},    {2.5f, "16", "첫 줄", "ClickUp"},
      {3.0f, "15", "둘째 줄", "ClickDown"}, {6.0f, "12", "셋째 줄", "ClickUp"},
      {8.0f, "10", "넷째 줄", "ClickDown"}, {12.5f, "06", "넷째 줄", "ClickDown"},
      {13.0f, "05", "다섯째 줄", "ClickUp"}, {17.5f, "01", "다섯째 줄", "ClickUp"},
  };
  float now = 0.0f;
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.at);
    // Seconds takes a span, not a point in time: going from 3.0 to 6.0 runs 3 seconds.
    w.Seconds(moment.at - now);
    now = moment.at;
    w.engine().Tick(0.0f);  // lets the guest's animator take the trigger
    EXPECT_EQ(w.Text(m.countdownLabel), moment.countdown);
    EXPECT_EQ(w.Text(m.guestScriptLabel), moment.line);
    EXPECT_EQ(m.guestAnimator->CurrentState(), moment.pose);
  }
}

TEST(MukbangControllerTest, GuestInvitedDuringTheCountdownSpeaksFromTheNextMomentOn) {
  BroadcastWorld w([](GameDB& db) { db.SaveGuestOpenLevel(1); });
  w.StartBroadcast();
  // At 4 seconds the moments at 0 and 3 are over. The steps below reach 5.5, still silent, and
  // then 6.0, where the third line is due.
  w.Seconds(4.0f);
  w.gc->OnInviteButtonClick(w.gc->guestInfos.at(1));
  ASSERT_NE(w.mukbang->guestAnimator, nullptr);
  EXPECT_TRUE(w.Shown(w.mukbang->guestAnimator->GetNode())) << "shown at once";
  EXPECT_EQ(w.Text(w.mukbang->guestScriptLabel), "") << "passed moments are not replayed";
  w.Seconds(1.5f);
  EXPECT_EQ(w.Text(w.mukbang->guestScriptLabel), "");
  w.Seconds(0.5f);
  EXPECT_EQ(w.Text(w.mukbang->guestScriptLabel), "b3");
}

TEST(MukbangControllerTest, EachBroadcastStartsWithAFreshScreen) {
  BroadcastWorld w;
  w.StartBroadcast();
  w.gc->OnInviteButtonClick(w.gc->guestInfos.at(0));
  w.Clicks(5);
  // A copy of the list, because the next broadcast empties the original and the old plates are
  // checked after that.
  std::vector<Node*> oldPlates = w.mukbang->emptyPlates;
  w.Seconds(18.0f);
  w.mukbang->OnBackButtonClick();
  w.Seconds(120.0f);

  w.gc->OnOnAirButtonClick();
  MukbangController& m = *w.mukbang;
  EXPECT_TRUE(m.emptyPlates.empty());
  for (Node* plate : oldPlates) EXPECT_TRUE(plate->IsDestroyed());
  EXPECT_EQ(m.clickCount, 0);
  EXPECT_EQ(w.Text(m.plateLabel), "x00");
  EXPECT_EQ(w.Text(m.guestScriptLabel), "");
  EXPECT_EQ(m.guestAnimator, nullptr);
  EXPECT_FALSE(w.Shown(m.resultWindow));
  EXPECT_FALSE(w.Shown(m.countdownUI));
  EXPECT_FALSE(w.Shown(m.plateAnimator->GetNode()));
  EXPECT_TRUE(w.Shown(m.startButton));
  EXPECT_TRUE(w.Shown(m.inviteButton));
  EXPECT_TRUE(w.Shown(m.backButton));
}

TEST(MukbangControllerTest, ABroadcastPreparedRightAfterLeavingIsNotEndedByTheOldCountdown) {
  BroadcastWorld w([](GameDB& db) { db.SaveTicketCount(3); });
  w.StartBroadcast();
  // Leaves one second on the old countdown, so if it survived it would end the new broadcast
  // during the one-second step below.
  w.Seconds(17.0f);
  w.mukbang->OnBackButtonClick();  // the old countdown would reach 18 within the second
  w.gc->OnOnAirButtonClick();
  w.ok->OnOkButtonClick();  // a hot broadcast at once
  w.mukbang->OnMukbangStartButtonClick();
  w.Clicks(2);
  w.Seconds(1.0f);
  EXPECT_TRUE(w.gc->isMukbangMode) << "only the new countdown runs";
  EXPECT_EQ(w.Text(w.mukbang->countdownLabel), "17");
  // Subscribers are added at the end of a broadcast, so 0 here and 700 after the remaining 17
  // seconds show that the new one ended once its own 18 seconds were over.
  EXPECT_EQ(w.gc->subscriberCount, 0);
  w.Seconds(17.0f);
  EXPECT_FALSE(w.gc->isMukbangMode);
  EXPECT_EQ(w.gc->subscriberCount, 700);
}

TEST(MukbangControllerTest, AMukbangLevelWithoutARecordTakesTheTopRecordAndTheSceneStillStarts) {
  // Created before the world, so that it also catches what is logged while the scene starts.
  LogCapture log;
  BroadcastWorld w([](GameDB& db) { db.SaveMukbangLevel(40); });
  EXPECT_EQ(w.gc->mukbangLevel, 2) << "the fixture's top mukbang level";
  // The corrected level is written back to the save, not just used in memory.
  EXPECT_EQ(w.db().LoadMukbangLevel(), 2);
  EXPECT_EQ(w.mukbang->plateReqClickCount, 80) << "the top record's clicks, not the most generous one";
  EXPECT_TRUE(log.Contains("mukbang level 40 has no record"));
  EXPECT_TRUE(log.Contains("a copy of the save as it was is kept as "));
  EXPECT_TRUE(w.gc->isClickerMode);
  w.StartBroadcast();
  // At 80 clicks a plate, 160 clicks make two.
  w.Clicks(160);
  EXPECT_EQ(w.mukbang->GetEmptyPlateCount(), 2);
}

}  // namespace
}  // namespace stall

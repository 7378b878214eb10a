// Broadcasts through GameController: paying, the cool time and its gauge, the hot question, guests,
// plates into points into subscribers, the subscriber mission, and leaving at any phase.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/BroadcastWorld.h"
#include "data/GuestInfo.h"

namespace stall {
namespace {

using testing::BroadcastWorld;

// Runs whole broadcasts on a BroadcastWorld: the on-air button takes tickets, the start button
// begins an 18-second countdown, clicks empty plates, and at 00 the plates become points and the
// points subscribers. Leaving returns to tapping and starts the 120-second cool time. Most checks
// pair a controller field with its saved value or with the label that shows it. Numbers come from
// the small fixture tables, so a change there moves the expected values here.
const GuestInfo& Guest(const GameController& gc, std::int32_t level) { return gc.guestInfos.at(level - 1); }

TEST(GameControllerMukbangTest, BroadcastFromTheOnAirButtonToTheResultAndBack) {
  BroadcastWorld w;
  GameController& gc = *w.gc;
  ASSERT_TRUE(gc.isClickerMode);
  // The spent seconds equal the full cool time, so the first broadcast needs no waiting.
  ASSERT_EQ(gc.onAirCooltimeSpend, 120) << "ready at every scene start";

  gc.OnOnAirButtonClick();
  EXPECT_FALSE(w.ok->IsOpen()) << "no question once the cool time is over";
  EXPECT_EQ(gc.ticketCount, 9);
  EXPECT_EQ(w.db().LoadTicketCount(), 9);
  EXPECT_FALSE(gc.isHotMukbang);
  // Between the two buttons neither mode is on: tapping has stopped and eating has not begun. The
  // game timer stands still while the broadcast timer runs.
  EXPECT_FALSE(gc.isClickerMode);
  EXPECT_FALSE(gc.isMukbangMode);
  EXPECT_FALSE(gc.gameTimer->IsTimerOn());
  EXPECT_TRUE(gc.mukbangTimer->IsTimerOn());
  EXPECT_FLOAT_EQ(w.hud->onAirSlider->Value(), 0.0f);
  EXPECT_FALSE(w.Shown(w.mukbang->onAirButton));
  EXPECT_TRUE(w.Shown(w.mukbang->sceneryRoot));
  EXPECT_TRUE(w.Shown(w.mukbang->startButton));
  EXPECT_FALSE(w.Shown(w.mukbang->countdownUI));
  EXPECT_EQ(w.mukbang->plateReqClickCount, 2) << "mukbang level 0 of the fixture";

  w.mukbang->OnMukbangStartButtonClick();
  EXPECT_TRUE(gc.isMukbangMode);
  EXPECT_FALSE(w.Shown(w.mukbang->startButton));
  EXPECT_TRUE(w.Shown(w.mukbang->countdownUI));
  EXPECT_EQ(w.Text(w.mukbang->countdownLabel), "18");

  w.Clicks(5);  // two clicks a plate: 2 plates, one click on the third
  EXPECT_EQ(w.mukbang->GetEmptyPlateCount(), 2);
  EXPECT_EQ(w.mukbang->clickCount, 1);
  EXPECT_EQ(gc.moneyCount, 100000) << "eating clicks earn nothing";

  // The label falls by one per whole second: after 17.5 s, 17 steps have passed and 18 - 17 shows
  // 01. The next half second completes the 18th step.
  w.Seconds(17.5f);
  EXPECT_EQ(w.Text(w.mukbang->countdownLabel), "01");
  EXPECT_TRUE(gc.isMukbangMode);
  w.Seconds(0.5f);
  EXPECT_EQ(w.Text(w.mukbang->countdownLabel), "00");
  EXPECT_FALSE(gc.isMukbangMode);
  EXPECT_EQ(gc.subscriberCount, 700) << "2 plates are 7 points, 700 subscribers";
  EXPECT_EQ(w.db().LoadSubscriberCount(), 700);
  EXPECT_TRUE(w.Shown(w.mukbang->resultWindow));
  EXPECT_EQ(w.Text(w.mukbang->resultPlateLabel), "떡볶이 클리어 횟수 <color=#A6FF5E>2회");
  EXPECT_EQ(w.Text(w.mukbang->resultSubAddLabel), "구독자수 증가 <color=#F0C9FE>700명");
  EXPECT_EQ(w.Text(w.mukbang->resultSubCurrLabel), "현재 구독자수 <color=#F0C9FE>700명");
  EXPECT_EQ(w.Text(w.mukbang->resultBuffLabel), "현재 게임 버프율 <color=#FFCC62>100%");
  // Four more clicks would be two more plates if they still counted.
  w.Clicks(4);
  EXPECT_EQ(w.mukbang->GetEmptyPlateCount(), 2) << "clicks stop counting at 00";

  // Leaving starts the cool time from zero, as a schedule that fires 120 times, one second apart.
  w.mukbang->OnBackButtonClick();
  EXPECT_TRUE(gc.isClickerMode);
  EXPECT_TRUE(gc.gameTimer->IsTimerOn());
  EXPECT_FALSE(w.Shown(w.mukbang->sceneryRoot));
  EXPECT_FALSE(w.Shown(w.mukbang->resultWindow));
  EXPECT_TRUE(w.Shown(w.mukbang->onAirButton));
  EXPECT_EQ(gc.onAirCooltimeSpend, 0);
  ASSERT_NE(w.CoolTime(), nullptr);
  EXPECT_EQ(w.CoolTime()->repeat, 120);
  EXPECT_FLOAT_EQ(w.CoolTime()->unitTime, 1.0f);

  w.Seconds(60.0f);
  EXPECT_EQ(gc.onAirCooltimeSpend, 60);
  // The gauge shows spent seconds over the full cool time: 60 / 120.
  EXPECT_FLOAT_EQ(w.hud->onAirSlider->Value(), 0.5f);
  w.Seconds(60.0f);
  EXPECT_EQ(gc.onAirCooltimeSpend, 120);
  EXPECT_FLOAT_EQ(w.hud->onAirSlider->Value(), 1.0f);
  w.Seconds(5.0f);
  EXPECT_EQ(gc.onAirCooltimeSpend, 120) << "the schedule is spent after its 120th firing";

  gc.OnOnAirButtonClick();
  EXPECT_FALSE(w.ok->IsOpen());
  EXPECT_EQ(gc.ticketCount, 8);
  EXPECT_EQ(w.CoolTime(), nullptr) << "preparing a broadcast removes the cool-time schedule";
}

TEST(GameControllerMukbangTest, OnAirDuringTheCoolTimeAsksTheHotQuestionAndOneTicketIsNotEnough) {
  // The first broadcast takes one ticket and leaves one, which would pay for a normal broadcast
  // but not for a hot one.
  BroadcastWorld w([](GameDB& db) { db.SaveTicketCount(2); });
  GameController& gc = *w.gc;
  w.StartBroadcast();
  w.mukbang->OnBackButtonClick();  // leaving starts a cool time
  ASSERT_EQ(gc.ticketCount, 1);
  w.Seconds(10.0f);
  ASSERT_EQ(gc.onAirCooltimeSpend, 10);

  // The question opens even though the tickets do not suffice; they are checked when it is
  // confirmed.
  gc.OnOnAirButtonClick();
  ASSERT_TRUE(w.ok->IsOpen());
  EXPECT_EQ(w.ok->MessageText(), "쿨타임! 스트리밍권 2장으로 핫먹방?");
  w.ok->OnOkButtonClick();
  EXPECT_TRUE(w.error->IsOpen());
  EXPECT_EQ(w.error->MessageText(), "스트리밍권이 부족해요!");
  EXPECT_EQ(gc.ticketCount, 1);
  EXPECT_EQ(w.db().LoadTicketCount(), 1);
  EXPECT_TRUE(gc.isClickerMode);
  EXPECT_FALSE(gc.isHotMukbang);
  EXPECT_FALSE(w.Shown(w.mukbang->sceneryRoot));
  ASSERT_NE(w.CoolTime(), nullptr) << "the cool time runs on";
  // The count goes from 10 to 11, so the refusal neither restarted nor paused the cool time.
  w.Seconds(1.0f);
  EXPECT_EQ(gc.onAirCooltimeSpend, 11);

  // Closing the question changes nothing either.
  gc.OnOnAirButtonClick();
  w.ok->OnCloseButtonClick();
  EXPECT_EQ(gc.ticketCount, 1);
  EXPECT_TRUE(gc.isClickerMode);
}

TEST(GameControllerMukbangTest, HotMukbangCostsTwoTicketsAndLeavingItStartsAFullCoolTime) {
  // One ticket for the first broadcast and two for the hot one use up all three.
  BroadcastWorld w([](GameDB& db) { db.SaveTicketCount(3); });
  GameController& gc = *w.gc;
  w.StartBroadcast();
  w.mukbang->OnBackButtonClick();
  w.Seconds(30.0f);

  gc.OnOnAirButtonClick();
  w.ok->OnOkButtonClick();
  EXPECT_EQ(gc.ticketCount, 0);
  EXPECT_EQ(w.db().LoadTicketCount(), 0);
  EXPECT_TRUE(gc.isHotMukbang);
  EXPECT_FALSE(gc.isClickerMode);
  EXPECT_EQ(w.CoolTime(), nullptr);
  EXPECT_EQ(gc.onAirCooltimeSpend, 30) << "the spent seconds are kept";
  EXPECT_FLOAT_EQ(w.hud->onAirSlider->Value(), 0.0f);

  // Leaves from the preparation screen, without pressing start. That is enough to begin a new cool
  // time.
  w.mukbang->OnBackButtonClick();
  EXPECT_EQ(gc.onAirCooltimeSpend, 0);
  ASSERT_NE(w.CoolTime(), nullptr);
  // A counter of zero shows a new schedule rather than the old one resumed at 30 seconds.
  EXPECT_EQ(w.CoolTime()->repeatCounter, 0);
}

TEST(GameControllerMukbangTest, NoTicketAtTheEndOfTheCoolTimeShowsReqTicket) {
  BroadcastWorld w([](GameDB& db) { db.SaveTicketCount(0); });
  w.gc->OnOnAirButtonClick();
  EXPECT_EQ(w.error->MessageText(), "스트리밍권이 부족해요!");
  EXPECT_FALSE(w.ok->IsOpen());
  EXPECT_TRUE(w.gc->isClickerMode);
  EXPECT_EQ(w.gc->ticketCount, 0);
  // Bypasses the button and its ticket check, so ReadyMukbang must refuse by itself.
  w.gc->ReadyMukbang(false);
  EXPECT_EQ(w.gc->ticketCount, 0) << "a direct call never drives the tickets below zero";
  EXPECT_TRUE(w.gc->isClickerMode);
}

TEST(GameControllerMukbangTest, OnAirWhileEatingIsIgnored) {
  BroadcastWorld w;
  w.StartBroadcast();
  // The button's handler is called directly, although the button is hidden by now. Neither a
  // payment nor a message may follow.
  w.gc->OnOnAirButtonClick();
  EXPECT_EQ(w.gc->ticketCount, 9);
  EXPECT_FALSE(w.ok->IsOpen());
  EXPECT_FALSE(w.error->IsOpen());
}

// The points of the plates, with and without a guest: bands in table order, first match wins, the
// guest's buff applied in float32 and truncated.
TEST(GameControllerMukbangTest, PointsFollowTheBandsAndTheGuestsBuff) {
  struct Case {
    std::int32_t guestLevel;
    std::int32_t plates;
    std::int32_t point;
  };
  const Case cases[] = {
      {0, 0, 0},    // no band for 0
      {0, 1, 7},    {0, 3, 7},  {0, 4, 5}, {0, 6, 5},
      {0, 7, 0},    // between bands
      {0, 10, 40},  {0, 500, 40},  // clearMax 0: no upper bound; the later 12+ band never wins
      {1, 2, 10},   // buff 150 on 7 points: 10.5 truncated
      {2, 5, 5},    // buff 120 on 5 points: 1.2f x 5 = 5.9999995, truncated to 5
      {3, 12, 80},  // buff 200 on 40
      {1, 0, 0},
  };
  BroadcastWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "guest " << c.guestLevel << ", plates " << c.plates);
    // Written straight into the controller, so no invitation has to be paid for and one world
    // serves all cases. Level 0 means no guest.
    w.gc->guestLevel = c.guestLevel;
    EXPECT_EQ(w.gc->CalcPoint(c.plates), c.point);
    EXPECT_EQ(GameController::CalcNewSubCount(c.point), c.point * 100);
  }
}

TEST(GameControllerMukbangTest, GuestExamplesGiveTheirSubscribers) {
  struct Case {
    std::int32_t guestLevel;
    int plates;
    std::int64_t newSubscribers;
  };
  // Guest 1 turns one plate's 7 points into 10.5, cut to 10, for 1,000 subscribers. Guest 2 turns
  // four plates' 5 points into just under 6, cut to 5, for 500.
  for (const Case& c : {Case{1, 1, 1000}, Case{2, 4, 500}}) {
    SCOPED_TRACE(c.guestLevel);
    // An open level of 1 admits guests up to level 2: the next guest above the open level can be
    // invited too.
    BroadcastWorld w([](GameDB& db) { db.SaveGuestOpenLevel(1); });
    w.StartBroadcast();
    w.gc->OnInviteButtonClick(Guest(*w.gc, c.guestLevel));
    ASSERT_EQ(w.gc->guestLevel, c.guestLevel);
    w.Clicks(c.plates * 2);
    w.Seconds(18.0f);
    EXPECT_EQ(w.gc->subscriberCount, c.newSubscribers);
    EXPECT_EQ(w.Text(w.mukbang->resultSubAddLabel),
              "구독자수 증가 <color=#F0C9FE>" + std::string(c.newSubscribers == 1000 ? "1,000" : "500") + "명");
  }
}

TEST(GameControllerMukbangTest, NoPlatesAndNoBandGiveNothingButTheResultStillShows) {
  // Two ways to earn nothing: no plate at all, and 7 plates, which fall between the bands 4-6 and
  // 10+.
  for (int plates : {0, 7}) {
    SCOPED_TRACE(plates);
    BroadcastWorld w;
    w.StartBroadcast();
    w.Clicks(plates * 2);
    w.Seconds(18.0f);
    EXPECT_EQ(w.gc->subscriberCount, 0);
    EXPECT_TRUE(w.Shown(w.mukbang->resultWindow));
    EXPECT_EQ(w.Text(w.mukbang->resultPlateLabel), "떡볶이 클리어 횟수 <color=#A6FF5E>" + std::to_string(plates) + "회");
    EXPECT_EQ(w.Text(w.mukbang->resultSubAddLabel), "구독자수 증가 <color=#F0C9FE>0명");
  }
}

TEST(GameControllerMukbangTest, LeavingDuringTheCountdownAddsNoSubscribersAndKeepsTheTicketsSpent) {
  BroadcastWorld w;
  w.StartBroadcast();
  w.Clicks(6);
  // Eight of the 18 seconds pass, so the label reads 10 and the broadcast is far from its end.
  w.Seconds(8.0f);
  ASSERT_EQ(w.Text(w.mukbang->countdownLabel), "10");
  w.mukbang->OnBackButtonClick();
  EXPECT_TRUE(w.gc->isClickerMode);
  EXPECT_FALSE(w.gc->isMukbangMode);
  // Six clicks made 3 plates; if these four still reached the broadcast there would be 5.
  w.Clicks(4);
  EXPECT_EQ(w.mukbang->GetEmptyPlateCount(), 3) << "taps after leaving are the stall's again";
  // Twice the 10 seconds that were left, so a countdown still running would have finished and
  // added subscribers.
  w.Seconds(20.0f);
  EXPECT_EQ(w.gc->subscriberCount, 0);
  EXPECT_EQ(w.db().LoadSubscriberCount(), 0);
  EXPECT_EQ(w.gc->ticketCount, 9);
  EXPECT_FALSE(w.Shown(w.mukbang->resultWindow));
  EXPECT_EQ(w.Text(w.mukbang->countdownLabel), "10") << "the countdown stopped at its next step";
}

// The counterpart of leaving at 10: once the label shows 01, the step still due is the final one,
// and it pays out even though the player has left.
TEST(GameControllerMukbangTest, LeavingWhenTheCountdownShowedOneStillCompletesTheBroadcast) {
  BroadcastWorld w;
  w.StartBroadcast();
  w.Clicks(2);
  w.Seconds(17.0f);
  ASSERT_EQ(w.Text(w.mukbang->countdownLabel), "01");
  w.mukbang->OnBackButtonClick();
  w.Seconds(1.0f);
  EXPECT_EQ(w.gc->subscriberCount, 700);
  EXPECT_EQ(w.db().LoadSubscriberCount(), 700);
  EXPECT_TRUE(w.gc->isClickerMode) << "the tapping screen stays live";
  EXPECT_FALSE(w.Shown(w.mukbang->resultWindow)) << "the result must not cover the tapping screen";
}

TEST(GameControllerMukbangTest, SubscriberMissionClearsAtTenMillion) {
  struct Case {
    std::int64_t before;
    bool cleared;
  };
  // The goal is reached at exactly 10,000,000: 9,999,300 + 700 meets it, while 9,999,299 + 700
  // stops one short. The third case is past the goal before the broadcast.
  for (const Case& c : {Case{9999300, true}, Case{9999299, false}, Case{20000000, true}}) {
    SCOPED_TRACE(c.before);
    // Gems as saved before the start: a save already past the goal is paid at the start instead.
    std::int64_t gems = 0;
    // The function runs inside the world's constructor, before the game starts, so gems holds the
    // saved count and a reward paid at the start is still measured.
    BroadcastWorld w([&](GameDB& db) {
      db.SaveSubscriberCount(c.before);
      gems = db.LoadGemCount();
    });
    w.StartBroadcast();
    w.Clicks(2);  // 700 subscribers
    w.Seconds(18.0f);
    EXPECT_EQ(w.gc->subscriberCount, c.before + 700);
    EXPECT_EQ(w.gc->missionInfos.At("subscriber_1000").isClear, c.cleared);
    EXPECT_EQ(w.db().LoadIsMissionClear("subscriber_1000"), c.cleared);
    EXPECT_EQ(w.gc->gemCount, gems + (c.cleared ? 30 : 0));
  }
}

// The save is at the goal with the mission already clear. No plate is emptied, but the countdown
// still runs to its end, where a second payment would show.
TEST(GameControllerMukbangTest, SubscriberMissionIsNotPaidTwice) {
  BroadcastWorld w([](GameDB& db) {
    db.SaveSubscriberCount(10000000);
    db.SaveIsMissionClear("subscriber_1000", true);
  });
  const std::int64_t gems = w.gc->gemCount;
  w.StartBroadcast();
  w.Seconds(18.0f);
  EXPECT_EQ(w.gc->gemCount, gems);
}

TEST(GameControllerMukbangTest, SubscribersSaturateAtTheLimit) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // Only 100 below the limit, so adding 700 would overflow; the sum must stop at the largest value
  // instead of wrapping to a negative one.
  BroadcastWorld w([](GameDB& db) { db.SaveSubscriberCount(kMax - 100); });
  w.StartBroadcast();
  w.Clicks(2);
  w.Seconds(18.0f);
  EXPECT_EQ(w.gc->subscriberCount, kMax);
  EXPECT_EQ(w.db().LoadSubscriberCount(), kMax);
  // The factor of 100 would overflow 32 bits here, so the product is held at the limit, and
  // likewise at the lower end.
  EXPECT_EQ(GameController::CalcNewSubCount(std::numeric_limits<std::int32_t>::max()),
            std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(GameController::CalcNewSubCount(std::numeric_limits<std::int32_t>::min()),
            std::numeric_limits<std::int32_t>::min());
}

TEST(GameControllerMukbangTest, InvitingTheTopGuestOpensItsLevelAndClearsTheMissionOnce) {
  BroadcastWorld w([](GameDB& db) {
    db.SaveGuestOpenLevel(2);
    db.SaveTicketCount(5);
  });
  GameController& gc = *w.gc;
  // The steps below treat guest 3 as the top one; with a longer guest table the mission would not
  // clear here.
  ASSERT_EQ(GuestInfo::MAX_LEVEL, 3);
  w.StartBroadcast();
  w.invite->OpenWindow();
  const std::int64_t gems = gc.gemCount;

  // The broadcast took the first of the 5 tickets. This guest costs one more ticket and 5,000
  // money, which leaves 3 and 95,000, and raises the open level from 2 to 3.
  gc.OnInviteButtonClick(Guest(gc, 3));
  EXPECT_EQ(gc.guestLevel, 3);
  EXPECT_EQ(gc.guestOpenLevel, 3);
  EXPECT_EQ(w.db().LoadGuestOpenLevel(), 3);
  EXPECT_EQ(gc.ticketCount, 3);
  EXPECT_EQ(w.db().LoadTicketCount(), 3);
  EXPECT_EQ(gc.moneyCount, 95000);
  EXPECT_EQ(w.db().LoadMoneyCount(), 95000);
  EXPECT_TRUE(gc.missionInfos.At("guest_level_15").isClear);
  EXPECT_TRUE(w.db().LoadIsMissionClear("guest_level_15"));
  EXPECT_EQ(gc.gemCount, gems + 30);
  EXPECT_FALSE(w.Shown(w.invite->window));
  EXPECT_NE(w.mukbang->guestAnimator, nullptr) << "the guest's character shows";

  w.invite->OpenWindow();
  gc.OnInviteButtonClick(Guest(gc, 3));
  EXPECT_EQ(gc.ticketCount, 2) << "a second invitation pays again";
  EXPECT_EQ(gc.moneyCount, 90000);
  EXPECT_EQ(gc.gemCount, gems + 30) << "and clears nothing";
  EXPECT_EQ(gc.guestOpenLevel, 3);
}

TEST(GameControllerMukbangTest, InvitationRefusalsTestTheLockThenTicketsThenMoney) {
  struct Case {
    const char* what;
    std::int32_t openLevel;
    std::int32_t tickets;
    std::int64_t money;
    std::int32_t guest;
    const char* message;  // null: silent
  };
  // The second case is short of both tickets and money, so its message reveals which is tested
  // first. Guest 2 is locked at open level 0 and may be invited at 1.
  const Case cases[] = {
      {"locked", 0, 10, 100000, 2, nullptr},
      {"tickets before money", 1, 1, 0, 2, "게스트를 초대할 스트리밍권이 부족해요!"},
      {"money", 1, 5, 1999, 2, "돈이 부족해요!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BroadcastWorld w([&](GameDB& db) {
      db.SaveGuestOpenLevel(c.openLevel);
      db.SaveTicketCount(c.tickets + 1);  // one for the broadcast
      db.SaveMoneyCount(c.money);
    });
    w.StartBroadcast();
    w.invite->OpenWindow();
    w.gc->OnInviteButtonClick(Guest(*w.gc, c.guest));
    EXPECT_EQ(w.gc->guestLevel, 0);
    EXPECT_EQ(w.gc->ticketCount, c.tickets);
    EXPECT_EQ(w.gc->moneyCount, c.money);
    EXPECT_EQ(w.gc->guestOpenLevel, c.openLevel);
    EXPECT_EQ(w.error->IsOpen(), c.message != nullptr);
    // The locked case has a null message, which must not reach the string comparison.
    if (c.message) {
      EXPECT_EQ(w.error->MessageText(), c.message);
    }
    EXPECT_TRUE(w.Shown(w.invite->window)) << "a refused invitation leaves the window open";
  }
}

TEST(GameControllerMukbangTest, ASecondGuestReplacesTheFirstAndTheOneAtTheEndCounts) {
  BroadcastWorld w([](GameDB& db) { db.SaveGuestOpenLevel(2); });
  w.StartBroadcast();
  w.gc->OnInviteButtonClick(Guest(*w.gc, 1));
  // Kept so that the replaced guest can be checked after guestAnimator has moved on to the new
  // one.
  Animator* first = w.mukbang->guestAnimator;
  w.Clicks(8);  // 4 plates: 5 points
  w.Seconds(5.0f);
  w.gc->OnInviteButtonClick(Guest(*w.gc, 2));
  EXPECT_NE(w.mukbang->guestAnimator, first);
  // No frame has run since the second invitation, so the first guest is removed within that call.
  EXPECT_TRUE(first->GetNode()->IsDestroyed());
  w.Seconds(13.0f);
  // Four plates give 5 points; 120% cut to a whole number is 5, so 500. Guest 1's 150% would give
  // 7 and 700.
  EXPECT_EQ(w.gc->subscriberCount, 500) << "buff 120 of the guest present at the end, not 150";
}

TEST(GameControllerMukbangTest, LeavingSendsTheGuestAwayAndTheNextBroadcastStartsWithout) {
  BroadcastWorld w;
  w.StartBroadcast();
  w.gc->OnInviteButtonClick(Guest(*w.gc, 1));
  // Taken before leaving, because guestAnimator is null afterwards.
  Node* guest = w.mukbang->guestAnimator->GetNode();
  w.Seconds(18.0f);
  w.mukbang->OnBackButtonClick();
  EXPECT_TRUE(guest->IsDestroyed());
  EXPECT_EQ(w.mukbang->guestAnimator, nullptr);
  // Waits out the full cool time, so the next press prepares a broadcast at once instead of asking
  // the hot question.
  w.Seconds(120.0f);
  w.gc->OnOnAirButtonClick();
  EXPECT_EQ(w.gc->guestLevel, 0);
  // Preparing the broadcast, even before the start button, already clears the guest and the plate
  // count.
  EXPECT_EQ(w.mukbang->GetEmptyPlateCount(), 0);
  EXPECT_EQ(w.Text(w.mukbang->plateLabel), "x00");
}

}  // namespace
}  // namespace stall

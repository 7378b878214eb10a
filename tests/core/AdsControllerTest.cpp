// The advert wrapper over the local stand-in service: one result per request, every outcome.
#include "core/AdsController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/LocalAdvertService.h"
#include "engine/Log.h"

namespace stall {
namespace {

using Result = AdsController::Result;
using Outcome = LocalAdvertService::Outcome;

// Drives AdsController against LocalAdvertService, so each advert outcome can be chosen by a test.
// The constructor sets the game id and test mode and attaches the service before Init, which hands
// those settings on. A test picks the next outcome, calls Request and then advances the service.
// Results are gathered in one vector as the handler is called, either inside ShowAd when no advert
// can start or later, when the service delivers the outcome.
class AdsControllerTest : public ::testing::Test {
 protected:
  AdsControllerTest() {
    ads.androidGameId = "1234567";
    ads.testMode = true;
    ads.UseService(&service);
    ads.Init();
  }

  void Request() {
    ads.ShowAd("rewardedVideo", [this](Result r) { results.push_back(r); });
  }

  // Declared before ads, so it is destroyed after it: the controller still has a live service
  // while it is torn down.
  LocalAdvertService service;
  AdsController ads;
  std::vector<Result> results;
};

TEST_F(AdsControllerTest, InitStartsTheServiceWithTheLayoutSettings) {
  EXPECT_TRUE(service.IsInitialized());
  EXPECT_EQ(service.GameId(), "1234567");
  EXPECT_TRUE(service.TestMode());
}

TEST_F(AdsControllerTest, EachOutcomeReportsOnceAfterTheAdvertPlays) {
  struct Case {
    Outcome outcome;
    Result result;
    // Null means the case expects no particular log text, and the check is skipped.
    const char* log;
  };
  const Case cases[] = {
      {Outcome::Finished, Result::FINISHED, nullptr},
      {Outcome::Skipped, Result::SKIPPED, nullptr},
      {Outcome::Failed, Result::FAILED, "The ad did not finish due to an error."},
      {Outcome::Error, Result::ERROR, "local advert stand-in"},
  };
  // All four rounds share one service and controller, so a round also shows that the previous
  // outcome left them able to play again.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    results.clear();
    LogCapture log;
    service.SetNextOutcome(c.outcome);
    Request();
    EXPECT_TRUE(results.empty()) << "the outcome arrives later, not inside ShowAd";
    EXPECT_TRUE(service.IsShowing());
    service.Tick();
    // An ASSERT, because the next line indexes results[0].
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.result);
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log));
    }
    service.Tick();
    EXPECT_EQ(results.size(), 1u) << "a request yields at most one result";
  }
}

TEST_F(AdsControllerTest, NotReadyReportsAtOnceAndTheNextRequestWorks) {
  LogCapture log;
  service.SetNextOutcome("notready");
  Request();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], Result::NOT_READY);
  EXPECT_FALSE(service.IsShowing());
  EXPECT_TRUE(log.Contains("Interstitial ad not ready at the moment! Please try again later!"));

  // No outcome is chosen here: "notready" applied to one request only, and this one falls back to
  // Finished.
  Request();
  service.CompletePending();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1], Result::FINISHED);
}

TEST_F(AdsControllerTest, SkippedThenNextRequestFinishes) {
  service.SetNextOutcome(Outcome::Skipped);
  Request();
  service.Tick();
  Request();
  service.Tick();
  EXPECT_EQ(results, (std::vector<Result>{Result::SKIPPED, Result::FINISHED}));
}

TEST_F(AdsControllerTest, ANewRequestReplacesThePendingHandler) {
  std::vector<Result> first;
  ads.ShowAd("rewardedVideo", [&first](Result r) { first.push_back(r); });
  // The service is busy with the first advert, so the second is not ready and reports at once.
  Request();
  EXPECT_EQ(results, (std::vector<Result>{Result::NOT_READY}));
  service.Tick();
  EXPECT_TRUE(first.empty()) << "the replaced handler is never called";
}

TEST_F(AdsControllerTest, ReadyEventOnlyLogs) {
  LogCapture log;
  Request();
  // Called by hand while an advert is pending; the event must not use up the waiting handler.
  ads.OnAdvertReady("rewardedVideo");
  EXPECT_TRUE(log.Contains("Interstitial ready : rewardedVideo"));
  EXPECT_TRUE(results.empty());
}

TEST_F(AdsControllerTest, WithoutAServiceEveryRequestIsNotReady) {
  AdsController lonely;
  lonely.Init();
  std::vector<Result> got;
  lonely.ShowAd("rewardedVideo", [&got](Result r) { got.push_back(r); });
  EXPECT_EQ(got, (std::vector<Result>{Result::NOT_READY}));
}

TEST_F(AdsControllerTest, DestroyedControllerNoLongerListens) {
  {
    AdsController shortLived;
    shortLived.UseService(&service);
    shortLived.Init();
  }
  // The block above has ended, so only the fixture's own controller should hear this. The single
  // FINISHED also shows that destroying the other one did not detach it.
  Request();
  service.Tick();  // would reach the destroyed listener if it were still registered
  EXPECT_EQ(results, (std::vector<Result>{Result::FINISHED}));
}

TEST(LocalAdvertServiceTest, OutcomeNames) {
  EXPECT_EQ(LocalAdvertService::ParseOutcome("finished"), Outcome::Finished);
  EXPECT_EQ(LocalAdvertService::ParseOutcome("skipped"), Outcome::Skipped);
  EXPECT_EQ(LocalAdvertService::ParseOutcome("failed"), Outcome::Failed);
  EXPECT_EQ(LocalAdvertService::ParseOutcome("error"), Outcome::Error);
  EXPECT_EQ(LocalAdvertService::ParseOutcome("notready"), Outcome::NotReady);
  EXPECT_FALSE(LocalAdvertService::ParseOutcome("later").has_value());
  LocalAdvertService service;
  EXPECT_FALSE(service.SetNextOutcome("later"));
  EXPECT_FALSE(service.IsReady("rewardedVideo")) << "not ready before Initialize";
}

}  // namespace
}  // namespace stall

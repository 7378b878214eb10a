// Messages used as formats: without their text the operation ends with an error naming the id
// before anything is shown, so no blank question can be answered; a message shown as it is opens
// with an empty text. A blank hot-broadcast question used to spend two tickets on OK.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/BroadcastWorld.h"
#include "ui/StallsWorld.h"

namespace stall::testing {
namespace {

template <class Map>
Map Without(const Map& map, std::string_view id) {
  Map kept;
  for (const auto& [key, value] : map) {
    if (key != id) kept.Insert(key, value);
  }
  return kept;
}

// Runs the operation and returns the error's text, or "" when it ended without one.
template <class Operation>
std::string ErrorOf(Operation operation) {
  try {
    operation();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(MessageFormatTest, TheHotBroadcastQuestionWithoutItsTextIsNeverAsked) {
  BroadcastWorld w;
  w.StartBroadcast();
  w.Seconds(18.0f);
  w.mukbang->OnBackButtonClick();  // the cool time runs
  w.gc->msgInfos = Without(w.gc->msgInfos, "req_on_air_cooltime");
  const std::int32_t tickets = w.gc->ticketCount;

  const std::string error = ErrorOf([&] { w.gc->OnOnAirButtonClick(); });
  EXPECT_NE(error.find("\"req_on_air_cooltime\""), std::string::npos) << error;
  EXPECT_FALSE(w.ok->IsOpen()) << "no blank question to answer";
  EXPECT_EQ(w.gc->ticketCount, tickets);
  EXPECT_EQ(w.db().LoadTicketCount(), tickets);
  EXPECT_TRUE(w.gc->isClickerMode);
}

TEST(MessageFormatTest, TheEmployLevelRefusalWithoutItsTextIsAnErrorAndAPlainOneOpensEmpty) {
  StallsWorld world;
  world.db().SaveGemCount(20);
  world.db().SavePlayerLevel(1, 19);
  world.Launch();
  GameController& gc = *world.gc;
  gc.msgInfos = Without(gc.msgInfos, "req_employ_level");
  world.employ().OpenWindow();
  const std::string box = "canvas/Windows/EmployWindow/Window/Box/Container/Group01/Employee/BuyButton";

  const std::string error = ErrorOf([&] { world.Press(box); });
  EXPECT_NE(error.find("\"req_employ_level\""), std::string::npos) << error;
  EXPECT_FALSE(world.error().IsOpen()) << "no blank refusal";
  EXPECT_EQ(gc.gemCount, 20);

  // A plain message is shown as it is: without its text the window opens empty.
  world.db().SaveGemCount(0);
  gc.gemCount = 0;
  gc.msgInfos = Without(gc.msgInfos, "req_gem");
  EXPECT_EQ(ErrorOf([&] { world.Press(box); }), "");
  EXPECT_TRUE(world.error().IsOpen());
  EXPECT_EQ(world.error().MessageText(), "");
}

}  // namespace
}  // namespace stall::testing

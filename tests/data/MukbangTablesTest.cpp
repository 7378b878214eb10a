/*
 * Loads the point bands, guests, subscriber thresholds and guest scripts of the mukbang from
 * fixture folders and checks the values read. Each loader returns its records in table order, and
 * some also publish a static maximum taken from the rows. Only the guests' money price is scaled
 * by a multiplier. Tables that are absent, empty or malformed must end in a TableError whose text
 * names the table.
 */
#include <gtest/gtest.h>

#include "data/DataFixtures.h"
#include "data/GuestInfo.h"
#include "data/MukbangGuestScriptInfo.h"
#include "data/MukbangPointInfo.h"
#include "data/SubscriberInfo.h"
#include "data/TableError.h"

namespace stall {
namespace {

using testing::CostInfo;
using testing::DataFixture;
using testing::ErrorMessage;

TEST(MukbangPointInfo, LoadsEveryBandInOrder) {
  const auto bands = MukbangPointInfo::Load(DataFixture("basic"));
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].clearMin, 1);
  EXPECT_EQ(bands[0].clearMax, 5);
  EXPECT_EQ(bands[0].point, 10);
  EXPECT_EQ(bands[1].clearMin, 6);
  // The upper bound of 0 in the last band is passed on as it stands, so code that uses the bands
  // has to handle a maximum below the minimum.
  EXPECT_EQ(bands[1].clearMax, 0);
  EXPECT_EQ(bands[1].point, 30);
  EXPECT_EQ(ErrorMessage<TableError>([] { MukbangPointInfo::Load(DataFixture("broken")); }),
            "file not found! Json/Mukbang_point");
}

TEST(GuestInfo, MultipliesMoneyNotTickets) {
  // The click cost is 0 and the multiplier 2, so a price of 60000 can only come from the
  // multiplier. The ticket price of the same row stays at 1.
  const auto guests = GuestInfo::Load(DataFixture("basic"), CostInfo(0, 2));
  ASSERT_EQ(guests.size(), 2u);
  EXPECT_EQ(guests[0].costMoney, 60000) << "\"30000\" times 2";
  EXPECT_EQ(guests[0].level, 1);
  EXPECT_EQ(guests[0].guestName, "김먹보");
  EXPECT_EQ(guests[0].guestJob, "동네 먹방러");
  EXPECT_EQ(guests[0].costTicket, 1);
  EXPECT_EQ(guests[0].buff, 150);
  EXPECT_EQ(guests[1].costMoney, 180000);
  EXPECT_EQ(guests[1].guestJob, "");
  EXPECT_EQ(guests[1].GetCostTicket(false), 2);
  EXPECT_EQ(guests[1].GetCostTicket(true), 2) << "a hot mukbang does not change the ticket price";
  EXPECT_EQ(GuestInfo::MAX_LEVEL, 2);
}

// Covers three different failures: no file at all, a file without a "data" array, and a table that
// yields no guests. None of them may come back as an empty list.
TEST(GuestInfo, AMissingOrEmptyTableFails) {
  EXPECT_EQ(ErrorMessage<TableError>([] { GuestInfo::Load(Resources("/nonexistent-stall-root"), CostInfo(0, 1)); }),
            "file not found! Json/Guest_cost");
  EXPECT_THROW(GuestInfo::Load(DataFixture("broken"), CostInfo(0, 1)), TableError) << "no \"data\" array";
  const std::string empty = ErrorMessage<TableError>([] { GuestInfo::Load(DataFixture("broken2"), CostInfo(0, 1)); });
  EXPECT_NE(empty.find("Json/Guest_cost"), std::string::npos) << empty;
}

TEST(SubscriberInfo, LoadsThresholdsAndTheTopBuff) {
  const auto thresholds = SubscriberInfo::Load(DataFixture("basic"));
  ASSERT_EQ(thresholds.size(), 2u);
  EXPECT_EQ(thresholds[0].subscriberCount, 1000);
  EXPECT_EQ(thresholds[0].rewardGem, 1);
  EXPECT_EQ(thresholds[0].clickBuff, 110);
  EXPECT_EQ(thresholds[1].subscriberCount, 10000);
  EXPECT_EQ(thresholds[1].rewardGem, 0);
  // The highest click buff among the thresholds, kept in a static that the latest load sets.
  EXPECT_EQ(SubscriberInfo::MAX_BUFF, 120);
  const std::string empty = ErrorMessage<TableError>([] { SubscriberInfo::Load(DataFixture("broken")); });
  EXPECT_NE(empty.find("Json/subscriber_buff"), std::string::npos) << empty;
}

TEST(MukbangGuestScriptInfo, ReadsTheLevelAndFiveLines) {
  const auto scripts = MukbangGuestScriptInfo::Load(DataFixture("basic"));
  // The messages always have five entries, with an empty optional where a line is null or missing.
  // Keeping the gaps means index i still matches MESSAGE_START_TIMES[i]; dropping them would shift
  // later lines to the wrong time.
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(scripts[0].level, 1);
  ASSERT_EQ(scripts[0].messages.size(), 5u);
  EXPECT_EQ(scripts[0].messages[0], "안녕");
  EXPECT_EQ(scripts[0].messages[4], "구독!");
  // A level of two digits shows that the whole number after "level_" is read, not just one
  // character.
  EXPECT_EQ(scripts[1].level, 12);
  ASSERT_EQ(scripts[1].messages.size(), 5u);
  EXPECT_EQ(scripts[1].messages[1], "b");
  EXPECT_EQ(scripts[1].messages[2], std::nullopt) << "a null line stays absent";
  EXPECT_EQ(scripts[1].messages[3], std::nullopt) << "a missing line stays absent";
  EXPECT_EQ(MukbangGuestScriptInfo::MESSAGE_START_TIMES[4], 13);
  EXPECT_EQ(MukbangGuestScriptInfo::SCRIPT_ACTIONS[1], "ClickDown");
}

TEST(MukbangGuestScriptInfo, ALevelCellThatIsNotLevelNumberFails) {
  // The two fixtures fail differently: here the "Time(sec)" cell is at fault and row and column
  // are named, while the second one holds "level_x" and the message quotes that text.
  const std::string missing = ErrorMessage<TableError>([] { MukbangGuestScriptInfo::Load(DataFixture("broken")); });
  EXPECT_NE(missing.find("Json/mukbang_guest_script row 2"), std::string::npos) << missing;
  EXPECT_NE(missing.find("Time(sec)"), std::string::npos) << missing;
  const std::string bad = ErrorMessage<TableError>([] { MukbangGuestScriptInfo::Load(DataFixture("broken2")); });
  EXPECT_NE(bad.find("\"level_x\""), std::string::npos) << bad;
}

}  // namespace
}  // namespace stall

// The buff-employee window built from the shipped layout: a box per type through the hiring phase,
// the upgrades and the top level, driven by its own buttons.
#include <gtest/gtest.h>

#include <string>

#include "features/employees/BuffEmpBox.h"
#include "ui/StallsWorld.h"

namespace stall {
namespace {

// Path of one type's box. Tests append the part they need, such as "/Title" or "/BuyButton".
const std::string kAlba = "canvas/Windows/BuffEmpWindow/Window/Box/Boxes/Alba";

class BuffEmpWindowTest : public ::testing::Test {
 protected:
  // Stage and money are saved before Launch so that the game starts from them. The window is
  // opened last, once the world exists.
  void SetUp() override {
    world.db().SaveCurrStageId(6);
    world.db().SaveMoneyCount(10'000'000);
    world.Launch();
    world.buffEmp().OpenWindow();
  }
  bool Interactable(const std::string& button) {
    return world.At(kAlba + "/" + button).GetComponent<Button>()->interactable;
  }

  testing::StallsWorld world;
};

TEST_F(BuffEmpWindowTest, HiringPhaseThenUpgradesThenTheTop) {
  // Four of the five hires, which leaves the box one short of the change to upgrades.
  for (int hire = 1; hire <= 4; ++hire) world.Press(kAlba + "/BuyButton");
  EXPECT_EQ(world.Text(kAlba + "/Title"), "알바생 고용 4/5");
  EXPECT_EQ(world.Text(kAlba + "/Level"), "");
  EXPECT_EQ(world.Text(kAlba + "/Detail"), "알바생 한 명마다 수익 증가");
  EXPECT_EQ(world.Text(kAlba + "/Desc"), "₩ 10,000 (<color=#B9F673>20% <color=#ffffff>버프)");
  EXPECT_TRUE(world.Shown(kAlba + "/BuyButton"));
  EXPECT_FALSE(world.Shown(kAlba + "/UpgradeButton"));

  // The fifth hire ends the hiring phase: the title now counts upgrades from 0/2, the level line
  // appears, and UpgradeButton takes the place of BuyButton.
  world.Press(kAlba + "/BuyButton");
  EXPECT_EQ(world.Text(kAlba + "/Title"), "알바생 업그레이드 0/2");
  EXPECT_EQ(world.Text(kAlba + "/Level"), "새내기 알바생 - <color=#9FE0F5>숙련 알바생");
  EXPECT_EQ(world.Text(kAlba + "/Detail"), "");
  EXPECT_EQ(world.Text(kAlba + "/Desc"), "₩ 40,000 (<color=#B9F673>40% <color=#ffffff>버프)") << "level 2's price and buff";
  EXPECT_FALSE(world.Shown(kAlba + "/BuyButton"));
  EXPECT_TRUE(world.Shown(kAlba + "/UpgradeButton"));
  EXPECT_TRUE(Interactable("UpgradeButton"));

  world.Press(kAlba + "/UpgradeButton");
  EXPECT_EQ(world.Text(kAlba + "/Title"), "알바생 업그레이드 1/2");
  EXPECT_EQ(world.Text(kAlba + "/Level"), "숙련 알바생 - <color=#9FE0F5>베테랑 알바생");
  EXPECT_EQ(world.Text(kAlba + "/Desc"), "₩ 160,000 (<color=#B9F673>80% <color=#ffffff>버프)");

  // At the top there is no next level, so the price disappears and the level's own 80% buff
  // remains. The button stays visible but no longer reacts.
  world.Press(kAlba + "/UpgradeButton");
  EXPECT_EQ(world.Text(kAlba + "/Title"), "알바생 업그레이드 MAX");
  EXPECT_EQ(world.Text(kAlba + "/Level"), "베테랑 알바생");
  EXPECT_EQ(world.Text(kAlba + "/Desc"), "(<color=#B9F673>80% <color=#ffffff>버프)");
  EXPECT_TRUE(world.Shown(kAlba + "/UpgradeButton"));
  EXPECT_FALSE(Interactable("UpgradeButton")) << "spent";
  // Five hires at 10,000 and upgrades at 40,000 and 160,000 leave 9,750,000.
  EXPECT_EQ(world.gc->moneyCount, 10'000'000 - 5 * 10'000 - 40'000 - 160'000);

  // The other types are untouched.
  EXPECT_EQ(world.Text("canvas/Windows/BuffEmpWindow/Window/Box/Boxes/Emo/Title"), "이모님 고용 0/5");
  EXPECT_EQ(world.Text("canvas/Windows/BuffEmpWindow/Window/Box/Boxes/Delivery/Title"), "배달원 고용 0/5");
}

TEST_F(BuffEmpWindowTest, HireWithoutTheMoneyIsRefusedByTheGame) {
  // One won below the hire price of 10,000, set on the running game because the save has already
  // been loaded.
  world.gc->moneyCount = 9'999;
  world.Press(kAlba + "/BuyButton");
  EXPECT_TRUE(world.error().IsOpen());
  EXPECT_EQ(world.error().MessageText(), "돈이 부족해요!");
  EXPECT_EQ(world.Text(kAlba + "/Title"), "알바생 고용 0/5");
}

}  // namespace
}  // namespace stall

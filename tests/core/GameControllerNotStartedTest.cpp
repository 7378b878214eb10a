// Operations reached between the game scene's load and its start (a press in that frame, a script
// line) are refused with a warning and change nothing, rather than reaching a save not yet bound.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/MemoryStore.h"
#include "reliability/HeadlessGame.h"

namespace stall {
namespace {

TEST(GameControllerNotStartedTest, OperationsBeforeTheStartAreRefusedAndChangeNothing) {
  const char* const operations[] = {
      "call gameController.SetAutoClickEnable true",
      "call gameController.OnMainLevelupClick",
      "call gameController.OnGemLevelupClick",
      "call gameController.HandleMukbangCountdownDone",
      "call gameController.OnNextStageFinalDialogResult true",
      "call gameController.HandleBoosterBuy",
      "call gameController.OnShopExchangeClick",
      "call gameController.OnEmployBuyClick st01_employ",
      "call gameController.OnAdMsgResult true",
  };
  for (const char* operation : operations) {
    SCOPED_TRACE(operation);
    MemoryStore store;
    testing::HeadlessGame game(store);
    ASSERT_EQ(game.Run("scene StartScene"), 0) << game.Output();
    const auto before = testing::DumpStore(store);
    // The press loads the game scene at the end of its frame; "down" runs no frame, so the
    // controller exists but has not started when the operation arrives.
    ASSERT_EQ(game.Run("press canvas/StartButton"), 0) << game.Output();
    ASSERT_EQ(game.Run("down"), 0) << game.Output();
    ASSERT_EQ(game.Run(operation), 0) << game.Output();
    ASSERT_EQ(game.Run("state"), 0);
    EXPECT_NE(game.Output().find("the game has not started yet; nothing was done"), std::string::npos)
        << game.Output();
    EXPECT_EQ(testing::DumpStore(store), before);
    // Once started, the same operations run as ever.
    ASSERT_EQ(game.Run("frames 2"), 0) << game.Output();
    ASSERT_EQ(game.Run("call gameController.SetAutoClickEnable false"), 0) << game.Output();
    EXPECT_FALSE(store.GetBool("is_auto_click_enabled"));
  }
}

}  // namespace
}  // namespace stall

// The developer panel: what its operations write into the save store, that each reloads the game
// scene, and that the shipped game scene has the panel only when the program offers it.
#include "features/developer/GameSceneTest.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/LocalAdvertService.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/store/MemoryStore.h"
#include "engine/widgets/Button.h"
#include "platform/headless/HeadlessRenderer.h"
#include "scenes/GameScenes.h"
#include "ui/UiGameFixture.h"

namespace stall::testing {
namespace {

// Wires only the developer panel into the game fixture. Tests run an operation by action name or
// directly on the panel, then read the result back from the save store.
struct PanelScene : UiGameFixture {
  PanelScene() {
    // An empty scene under the name the panel reloads, so the request has a registered target
    // without building the real game scene.
    engine.engine().RegisterScene("GameScene", [](Scene&) {});
    Node& node = Child(root(), "DevPanel");
    Child(node, "Panel", false);
    panel = node.AddComponent<GameSceneTest>();
    ConfigureFrom(*panel, root(), node, {{"gameController", "GameController"}, {"testPanel", "DevPanel/Panel"}});
    // The prefix becomes part of each action's name, which is why the tests invoke
    // "gameSceneTest." followed by the operation.
    panel->RegisterActions(engine.scene().Actions(), "gameSceneTest.");
  }
  // Asks whether a switch has been requested, not whether it has happened. No frame runs after an
  // operation here, so the scene and its game can still be read.
  bool Reloading() { return engine.engine().IsSceneSwitchPending(); }
  GameDB& db() { return save.db(); }

  GameSceneTest* panel = nullptr;
};

TEST(GameSceneTestTest, ClearMissionResetsTheStagesMissionsLevelsGuestsSubscribersAndTheOpening) {
  PanelScene s;
  s.game->stageId = 2;
  // Being in the game's missionInfos is what makes these two missions part of the current stage.
  // "other_stage_mission" below is saved as cleared but not inserted, so it must survive.
  for (const char* id : {"shop_a", "employ_b"}) {
    MissionInfo info;
    info.missionId = id;
    s.game->missionInfos.Insert(id, info);
    s.db().SaveIsMissionClear(id, true);
    s.db().SaveMissionClearCount(id, 4);
    // A mission's script flag is stored under "mission_" plus its id, apart from the clear flag
    // and the clear count.
    s.db().SaveIsCharScriptDone(std::string("mission_") + id, true);
  }
  s.db().SaveIsMissionClear("other_stage_mission", true);
  // Main levels are saved per stage. Stage 2 is current and must drop to 0, while stage 1 is the
  // control that keeps its 30.
  s.db().SavePlayerLevel(2, 17);
  s.db().SavePlayerLevel(1, 30);
  s.db().SaveGemLevel(5);
  s.db().SaveMukbangLevel(7);
  s.db().SaveGuestOpenLevel(4);
  s.db().SaveSubscriberCount(123456);
  s.db().SaveIsShortCutDone("start", true);
  // Money is not part of the mission reset, so this amount has to come through unchanged.
  s.db().SaveMoneyCount(999);

  s.engine.scene().Actions().Invoke("gameSceneTest.ClearMission");

  for (const char* id : {"shop_a", "employ_b"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(s.db().LoadIsMissionClear(id));
    EXPECT_EQ(s.db().LoadMissionClearCount(id), 0);
    EXPECT_FALSE(s.db().LoadIsCharScriptDone(std::string("mission_") + id));
  }
  EXPECT_TRUE(s.db().LoadIsMissionClear("other_stage_mission")) << "only the current stage's missions";
  EXPECT_EQ(s.db().LoadPlayerLevel(2), 0);
  EXPECT_EQ(s.db().LoadPlayerLevel(1), 30) << "only the current stage's main level";
  EXPECT_EQ(s.db().LoadGemLevel(), 0);
  EXPECT_EQ(s.db().LoadMukbangLevel(), 0);
  EXPECT_EQ(s.db().LoadGuestOpenLevel(), 0);
  EXPECT_EQ(s.db().LoadSubscriberCount(), 0);
  EXPECT_FALSE(s.db().LoadIsShortCutDone("start")) << "the stage-1 opening cuts play again";
  EXPECT_EQ(s.db().LoadMoneyCount(), 999);
  EXPECT_TRUE(s.Reloading());
}

TEST(GameSceneTestTest, EachOperationWritesItsValueAndReloads) {
  struct Case {
    const char* op;
    const char* key;
    std::int64_t value;
  };
  const Case cases[] = {
      {"LoadStage01", "db_curr_stage_id", 1},     {"LoadStage06", "db_curr_stage_id", 6},
      {"SaveMoney", "db_money_count", 100000000000000}, {"ClearMoney", "db_money_count", 0},
      {"SaveGem", "db_gem_count", 10000},          {"ClearGem", "db_gem_count", 0},
      {"SaveTicket", "streaming_coupon_count", 10000}, {"ClearTicket", "streaming_coupon_count", 0},
      {"GiveSubscriber", "subscriber_count", 10000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    PanelScene s;
    // Starting from 5, which is neither a cleared nor a granted amount, makes each money, gem and
    // ticket case a visible change.
    s.db().SaveMoneyCount(5);
    s.db().SaveGemCount(5);
    s.db().SaveTicketCount(5);
    s.engine.scene().Actions().Invoke(std::string("gameSceneTest.") + c.op);
    const std::string key = c.key;
    // The value is read back with the call for its width: stage id and tickets as int, the others
    // as long. The fallback of -1 equals no expected value, so a key that was not written fails
    // even where 0 is expected.
    const std::int64_t saved = key == "db_curr_stage_id" || key == "streaming_coupon_count"
                                   ? s.db().LoadInt(key, -1)
                                   : s.db().LoadLong(key, -1);
    EXPECT_EQ(saved, c.value);
    EXPECT_TRUE(s.Reloading());
  }
  // Ten million subscribers also pass the 1000 goal, so its mission has to be saved as cleared
  // along with the count.
  PanelScene s;
  s.panel->GiveSubscriber();
  EXPECT_TRUE(s.db().LoadIsMissionClear("subscriber_1000"));
}

TEST(GameSceneTestTest, TestAdAddsOneRewardToTheCurrentCountsAndSetGameNthSavesThePlaythrough) {
  PanelScene s;
  InAppInfo reward;
  reward.actionId = "view_AD";
  reward.gemCount = 5;
  reward.boosterCount = 1;
  reward.ticketCount = 2;
  s.game->inAppInfos.push_back(reward);
  // These counts are set on the game and not saved, so the expected totals show that the reward is
  // added to the live values: 10 + 5 = 15, 3 + 1 = 4 and 4 + 2 = 6.
  s.game->gemCount = 10;
  s.game->boosterCount = 3;
  s.game->ticketCount = 4;
  s.panel->TestAd();
  EXPECT_EQ(s.db().LoadGemCount(), 15);
  EXPECT_EQ(s.db().LoadBoosterCount(), 4);
  EXPECT_EQ(s.db().LoadTicketCount(), 6);
  EXPECT_TRUE(s.Reloading());

  s.engine.scene().Actions().Invoke("gameSceneTest.SetGameNth", {std::int64_t{3}});
  EXPECT_EQ(s.db().LoadGameNth(), 3);
  // Playthroughs count from 1. Zero throws, and the saved 3 stays as it was.
  EXPECT_THROW(s.panel->SetGameNth(0), std::out_of_range);
  EXPECT_EQ(s.db().LoadGameNth(), 3);
}

// The panel's SetGameNth button steps through the playthroughs the cost table prices.
TEST(GameSceneTestTest, NextGameNthStepsThroughThePricedPlaythroughsAndBackToOne) {
  struct Case {
    std::int32_t current;
    std::int32_t saved;
  };
  // With three priced playthroughs, 1 and 2 step up by one and 3 wraps to 1. A current value
  // beyond the table, such as 9, also goes back to 1.
  for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 1}, Case{9, 1}}) {
    SCOPED_TRACE(c.current);
    PanelScene s;
    // Only the number of entries matters for the stepping, so default records are enough.
    s.game->nextGameCostInfos.resize(3);
    s.game->gameNth = c.current;
    s.engine.scene().Actions().Invoke("gameSceneTest.NextGameNth");
    EXPECT_EQ(s.db().LoadGameNth(), c.saved);
    EXPECT_TRUE(s.Reloading());
  }
}

TEST(GameSceneTestTest, ShowAndHideOnlyToggleThePanel) {
  PanelScene s;
  s.panel->ShowTestPanel();
  EXPECT_TRUE(s.panel->testPanel->IsActiveSelf());
  s.panel->HideTestPanel();
  EXPECT_FALSE(s.panel->testPanel->IsActiveSelf());
  EXPECT_FALSE(s.Reloading());
  // No key in the store means that neither showing nor hiding saved anything.
  EXPECT_TRUE(s.save.store().ListKeys()->empty());
}

// The shipped game scene built as the program builds it, with and without --dev.
TEST(GameSceneTestTest, TheGameSceneHasThePanelOnlyWhenOffered) {
  for (bool offered : {false, true}) {
    SCOPED_TRACE(offered);
    // The engine is handed plain pointers to these locals. They are declared before it so that
    // they are destroyed after it.
    Resources resources(STALL_ASSET_DIR);
    MemoryStore store;
    LocalAdvertService adverts;
    NullAudioOutput audio;
    HeadlessRenderer renderer;
    ComponentRegistry registry;
    Engine engine(EngineServices{&resources, &renderer, &audio, &store, &adverts, nullptr}, 1);
    // GameDB is one shared instance, so it is pointed at this pass's store before the scene is
    // built.
    GameDB::GetInstance().UseStore(&store);
    // Components go into the registry before the scenes that are given it, and the scenes are
    // registered before one is loaded by name.
    RegisterGameComponents(registry);
    GameOptions options;
    options.developerPanel = offered;
    RegisterGameScenes(engine, registry, options);
    engine.LoadScene("GameScene");
    // LoadScene is followed by one tick before the current scene is read, as a scene switch can
    // stay pending until the engine runs.
    engine.Tick(1.0f / 60.0f);
    Scene& scene = *engine.CurrentScene();
    Node* panel = scene.Root().Find("canvas/DevPanel");
    EXPECT_EQ(panel != nullptr, offered);
    // The actions must come and go with the panel: without the option, the name is not registered
    // at all.
    EXPECT_EQ(scene.Actions().Has("gameSceneTest.ClearMission"), offered);
    if (panel) {
      EXPECT_FALSE(panel->Find("Panel")->IsActiveSelf()) << "the panel starts hidden";
      const Node* setNth = panel->Find("Panel/Box/SetGameNth");
      ASSERT_NE(setNth, nullptr);
      ASSERT_NE(setNth->GetComponent<Button>(), nullptr);
      EXPECT_EQ(setNth->GetComponent<Button>()->clickAction, "gameSceneTest.NextGameNth");
    }
    // Checked in both passes, so leaving out the panel must not cost the scene its other content.
    EXPECT_NE(scene.Root().Find("canvas/MukbangScreen"), nullptr);
    // The shared GameDB outlives this pass's store, so the pointer is cleared before the store is
    // destroyed.
    GameDB::GetInstance().UseStore(nullptr);
  }
}

}  // namespace
}  // namespace stall::testing

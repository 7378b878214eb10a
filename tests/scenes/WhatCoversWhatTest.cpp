// What is drawn over what in the game scene, on the shipped layout and tables: a broadcast guest's
// bubble only with a line in it, the booster's can behind the guest's face, the bought speaker
// behind whoever walks up to the stall, the stage-6 subscriber box clear of the menu sign, and small
// rounded pictures that keep their round corners. The headless engine; lower z draws in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "scenes/GameProgram.h"

namespace stall {
namespace {

class WhatCoversWhatTest : public ::testing::Test {
 protected:
  void Start(std::int32_t stage, bool speakerBought = false) {
    program.store().SetBool("is_short_cut_done_start", true);
    program.store().SetBool("is_char_script_done_st01_start", true);
    program.store().SetBool("is_char_script_done_st06_start", true);
    program.store().SetInt("db_curr_stage_id", stage);
    program.store().SetInt("stage_main_level_6", 30);
    program.store().SetInt("streaming_coupon_count", 10);
    program.store().SetInt("guest_open_level", 4);
    program.store().SetLong("db_money_count", 100000000000);
    program.store().SetLong("subscriber_count", 1234567);
    if (speakerBought) program.store().SetBool("is_mission_clear_Speaker", true);
    program.Start("StartScene");
    Call("startSceneController.OnStartButtonClick");
    program.Frames(10);
  }
  void Call(const std::string& action, ActionArgs args = {}) {
    program.engine().CurrentScene()->Actions().Invoke(action, args);
  }
  Node& At(const std::string& path) { return program.engine().CurrentScene()->Require(path); }
  Node* ShownGuest() {
    Node& guests = At("Mukbang/Scenery/Guests");
    for (std::size_t i = 0; i < guests.ChildCount(); ++i) {
      Node* guest = guests.Child(i);
      if (guest->IsActiveInHierarchy() && !guest->IsDestroyed()) return guest;
    }
    return nullptr;
  }

  LogCapture quiet;
  GameProgram program;
};

TEST_F(WhatCoversWhatTest, TheGuestsBubbleComesWithItsLineAndTheBoosterCanStaysBehindTheGuest) {
  Start(6);
  Call("gameController.OnOnAirButtonClick");
  program.Frames(5);
  Call("gameController.OnInviteButtonClick", {std::int64_t{3}});
  program.Frames(5);
  Node* guest = ShownGuest();
  ASSERT_NE(guest, nullptr);
  Node* bubble = guest->Find("Bubble");
  ASSERT_NE(bubble, nullptr);
  EXPECT_FALSE(bubble->IsActiveInHierarchy()) << "before the broadcast there is nothing to say";

  Call("mukbangController.OnMukbangStartButtonClick");
  program.Frames(4 * 60);
  EXPECT_TRUE(bubble->IsActiveInHierarchy()) << "the guest's first line comes in a bubble";

  EXPECT_GT(At("BoosterEffect").WorldPosition().z, guest->WorldPosition().z)
      << "the booster's can is drawn behind the guest, not over the face";
  EXPECT_LT(At("BoosterEffect").WorldPosition().z, At("Mukbang/Scenery/Screen").WorldPosition().z)
      << "and still in front of the studio's screen";
}

TEST_F(WhatCoversWhatTest, TheBoughtSpeakerStandsBehindTheAttacker) {
  Start(1, true);
  Node* speaker = nullptr;
  Node& scenery = At("Scenery");
  std::vector<Node*> open = {&scenery};
  while (!open.empty() && !speaker) {
    Node* node = open.back();
    open.pop_back();
    if (node->Name() == "Speaker" && node->IsActiveInHierarchy() && !node->IsDestroyed()) speaker = node;
    for (std::size_t i = 0; i < node->ChildCount(); ++i) open.push_back(node->Child(i));
  }
  ASSERT_NE(speaker, nullptr) << "the bought speaker is placed in the scenery";
  EXPECT_GT(speaker->WorldPosition().z, At("Stage/Attacker/Template").WorldPosition().z);
}

TEST_F(WhatCoversWhatTest, TheSubscriberBoxLeavesTheMenuSignFree) {
  Start(6);
  Scene& scene = *program.engine().CurrentScene();
  const Rect box = scene.ScreenRectOf(At("canvas/HUD/SubscriberBox"));
  // The stage-6 menu sign hangs over the middle of the stall: 440 x 140 reference pixels, 120 down.
  const Vec2 screen = program.engine().ScreenSize();
  const float scale = screen.y / 1080.0f;
  const Rect sign{screen.x / 2 - 220 * scale, 120 * scale, 440 * scale, 140 * scale};
  const bool apart = box.x + box.w <= sign.x || sign.x + sign.w <= box.x || box.y + box.h <= sign.y ||
                     sign.y + sign.h <= box.y;
  EXPECT_TRUE(apart) << "box " << box.x << "," << box.y << " " << box.w << "x" << box.h;
}

// A nine-slice picture smaller than its two corners keeps them whole only when the border covers
// the picture's rounded corner; a smaller border cuts the arc and leaves a point.
TEST(RoundCornersTest, SmallNineSlicesKeepTheirWholeCornerArcs) {
  const std::map<std::string, float> cornerOf = {{"UI/panel", 46.0f}, {"UI/button_primary", 52.0f},
                                                 {"UI/button_secondary", 52.0f}, {"UI/button_disabled", 52.0f},
                                                 {"UI/panel_header", 36.0f}};
  std::vector<nlohmann::json> layouts;
  for (const char* name : {"GameScene", "StartScene"}) {
    std::ifstream file(std::string(STALL_ASSET_DIR) + "/layouts/" + name + ".json");
    layouts.push_back(nlohmann::json::parse(file));
  }
  std::vector<std::string> pointed;
  std::vector<std::pair<const nlohmann::json*, std::string>> open;
  for (const auto& layout : layouts) {
    for (const auto& node : layout["nodes"]) open.push_back({&node, node.value("name", "")});
  }
  while (!open.empty()) {
    const auto [node, path] = open.back();
    open.pop_back();
    if (node->contains("image") && (*node)["image"].contains("border") && node->contains("size")) {
      const auto& image = (*node)["image"];
      const auto corner = cornerOf.find(image.value("path", ""));
      const float border = image["border"].get<float>();
      const float smallest = std::min((*node)["size"][0].get<float>(), (*node)["size"][1].get<float>());
      if (corner != cornerOf.end() && smallest <= 2 * border && border < corner->second) pointed.push_back(path);
    }
    if (node->contains("children")) {
      for (const auto& child : (*node)["children"]) open.push_back({&child, path + "/" + child.value("name", "")});
    }
  }
  EXPECT_TRUE(pointed.empty()) << "border below the picture's corner: " << ::testing::PrintToString(pointed);
}

}  // namespace
}  // namespace stall

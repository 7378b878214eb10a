// The avoid game without colour: on the real stage 3, each button that lights up also gets its ring
// and a grown order badge, in the order it is to be pressed, and loses both with its lit picture.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameConst.h"
#include "engine/Node.h"
#include "engine/store/MemoryStore.h"
#include "engine/widgets/Image.h"
#include "reliability/HeadlessGame.h"

namespace stall {
namespace {

const std::string kButtons = "canvas/AvoidControls/AvoidButtons/";

struct Look {
  bool ring = false;
  float badge = 0.0f;
  std::string sprite;
};

Look LookOf(testing::HeadlessGame& game, int number) {
  Node* button = game.engine().CurrentScene()->Root().Find(kButtons + "Button" + std::to_string(number));
  if (!button) throw std::runtime_error("no avoid button " + std::to_string(number));
  Look look;
  look.ring = button->Find("LitMark")->IsActiveSelf();
  look.badge = button->Find("Badge")->scale.x;
  look.sprite = button->GetComponent<Image>()->sprite;
  return look;
}

void RunLines(testing::HeadlessGame& game, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) ASSERT_EQ(game.Run(line), 0) << line << "\n" << game.Output();
}

TEST(AvoidButtonLookTest, TheLitButtonsShowARingAndAGrownNumberInTheirOrder) {
  MemoryStore store;
  testing::HeadlessGame game(store);
  RunLines(game, {"store set game_nth int 1", "store set game_nth_init_ok_1 bool true",
             "store set db_curr_stage_id int 3", "store set is_auto_click_enabled bool false",
             "store set is_char_script_done_st03_start bool true", "store set is_short_cut_done_start bool true",
             "scene GameScene", "frames 2"});
  for (int number : {1, 2}) {
    const Look look = LookOf(game, number);
    EXPECT_FALSE(look.ring) << "button " << number << " before the attack";
    EXPECT_FLOAT_EQ(look.badge, 1.0f);
  }
  RunLines(game, {"wait 26.05"});
  const Look first = LookOf(game, 1);
  const Look second = LookOf(game, 2);
  EXPECT_TRUE(first.ring) << "the first to press is lit: ring";
  EXPECT_GT(first.badge, 1.2f) << "and its number grown";
  EXPECT_FALSE(second.ring) << "the second is not lit yet";
  EXPECT_FLOAT_EQ(second.badge, 1.0f);
  EXPECT_NE(first.sprite, second.sprite) << "the colour cue stays too";
  RunLines(game, {"wait " + std::to_string(GameConst::AVOID_BUTTON_ACTIVE_TIME)});
  EXPECT_TRUE(LookOf(game, 2).ring) << "then the second";
  // Unanswered, the attack lands; when the buttons show again for the next countdown they are out.
  for (int second = 0; second < 40; ++second) {
    RunLines(game, {"wait 1"});
    Node* button = game.engine().CurrentScene()->Root().Find(kButtons + "Button1");
    if (!button->IsActiveInHierarchy()) continue;
    const Look look = LookOf(game, 1);
    EXPECT_EQ(look.ring, look.sprite == first.sprite) << "the ring goes with the lit picture, " << second << " s on";
    if (look.sprite != first.sprite) break;
  }
  for (int number : {1, 2}) {
    EXPECT_FALSE(LookOf(game, number).ring) << "button " << number << " after the attack";
    EXPECT_FLOAT_EQ(LookOf(game, number).badge, 1.0f);
  }
}

}  // namespace
}  // namespace stall

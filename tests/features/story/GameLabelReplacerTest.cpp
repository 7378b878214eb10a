/*
 * Checks that #NAME# marks in a text become game values, first through a plain function of text
 * and stage, then through a component bound to a label. The second test takes its stage from a
 * save, lets one engine frame do the first replacement, and calls for another after setting new
 * text.
 */
#include "features/story/GameLabelReplacer.h"

#include <string>

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/GameConst.h"
#include "support/TestEngine.h"
#include "ui/UiTestSupport.h"

namespace stall::testing {
namespace {

TEST(GameLabelReplacerTest, PlaceholdersAreReplacedEverywhere) {
  const std::int32_t savedExchange = GameConst::EXCHANGE_MONEY;
  GameConst::EXCHANGE_MONEY = 1'234'567;
  struct Case {
    const char* text;
    std::int32_t stageId;
    const char* expected;
  };
  const Case cases[] = {
      {"레벨 #EMPLOY_REQ_LEVEL# 이상, 다시 #EMPLOY_REQ_LEVEL#", 1, "레벨 20 이상, 다시 20"},
      {"보석 #EXCHANGE_GEM#개 = ₩#EXCHANGE_MONEY#", 1, "보석 1개 = ₩1,234,567"},
      {"오늘의 #STAGE_MAIN_ITEM#!", 4, "오늘의 붕어빵!"},
      {"#STAGE_MAIN_ITEM##STAGE_MAIN_ITEM#", 6, "떡볶이떡볶이"},
      {"no placeholders # here", 1, "no placeholders # here"},
      {"", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GameLabelReplacer::ReplaceText(c.text, c.stageId), c.expected) << c.text;
  // The constant is shared by the whole process, so later tests would see 1'234'567 without this.
  // EXPECT_EQ carries on after a mismatch, so a failing case still gets here.
  GameConst::EXCHANGE_MONEY = savedExchange;
}

TEST(GameLabelReplacerTest, ReplaceReadsTheStageFromTheSaveStoreAndRunsAtStart) {
  TempSaveFile save;
  save.db().SaveCurrStageId(3);
  TestEngine engine;
  Node& node = Child(engine.root(), "Notice");
  auto& label = *node.AddComponent<Label>();
  label.SetText("#STAGE_MAIN_ITEM# 장사");
  auto* replacer = node.AddComponent<GameLabelReplacer>();
  // The label must be bound before the frame below, which already runs the replacement.
  ConfigureFrom(*replacer, engine.root(), node, {{"label", "Notice"}});
  engine.Frame();  // wakes and starts the replacer
  EXPECT_EQ(label.Text(), "호떡 장사");

  label.SetText("Lv.#EMPLOY_REQ_LEVEL#");
  replacer->Replace();
  EXPECT_EQ(label.Text(), "Lv.20");
}

}  // namespace
}  // namespace stall::testing

/*
 * Runs small coroutines on nodes of a test engine and checks when each step runs and what ends a
 * routine. A routine's first step runs inside StartRoutine; the later ones run as t.Frame advances
 * the frame or fixed clock, so a test reads as start, step frames, look at the log or counter. The
 * routines write through references into the test's locals, which therefore have to outlive the
 * last resume. Stopping is checked through RoutineCount and through counters that stand still.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "support/TestEngine.h"

namespace stall {
namespace {

// The name is taken by value, so it is kept in the coroutine's own frame; a reference to the
// caller's temporary would dangle after the first co_await. The log is a reference and must
// outlive the routine.
Routine Steps(std::vector<std::string>& log, std::string name, float wait) {
  log.push_back(name + ":1");
  co_await WaitSeconds{wait};
  log.push_back(name + ":2");
  co_await NextFrame{};
  log.push_back(name + ":3");
}

// Has no end of its own, so a count that stops growing shows that something outside stopped it.
Routine Forever(int& count) {
  for (;;) {
    ++count;
    co_await NextFrame{};
  }
}

Routine Throws() {
  co_await NextFrame{};
  throw std::runtime_error("table row missing");
}

Routine FixedCounter(std::vector<std::uint64_t>& steps, const FrameClock& clock) {
  for (int i = 0; i < 3; ++i) {
    co_await NextFixedStep{};
    steps.push_back(clock.fixedSteps);
  }
}

TEST(Routine, FirstStepRunsAtOnceAndWaitsOnTheFrameClock) {
  testing::TestEngine t;
  std::vector<std::string> log;
  Node* node = t.root().CreateChild("runner");
  node->StartRoutine(Steps(log, "a", 0.05f));
  EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
  t.Frame(0.02f);
  t.Frame(0.02f);
  EXPECT_EQ(log.size(), 1u) << "0.04 s is short of the 0.05 s wait";
  // The third frame brings the total to 0.06 s, past the 0.05 s wait.
  t.Frame(0.02f);
  EXPECT_EQ(log.back(), "a:2");
  t.Frame(0.02f);
  EXPECT_EQ(log.back(), "a:3");
  EXPECT_EQ(node->RoutineCount(), 0u);
}

TEST(Routine, SeveralRunSideBySide) {
  testing::TestEngine t;
  std::vector<std::string> log;
  Node* node = t.root().CreateChild("runner");
  node->StartRoutine(Steps(log, "a", 0.0f));
  node->StartRoutine(Steps(log, "b", 0.0f));
  // A wait of 0 s still suspends: the second step comes with this frame, not inside StartRoutine.
  t.Frame();
  t.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2", "a:3", "b:3"}));
}

TEST(Routine, StopsWhenTheNodeIsDisabledOrDestroyed) {
  testing::TestEngine t;
  int disabledCount = 0;
  int destroyedCount = 0;
  Node* a = t.root().CreateChild("a");
  Node* b = t.root().CreateChild("b");
  a->StartRoutine(Forever(disabledCount));
  b->StartRoutine(Forever(destroyedCount));
  t.Frame();
  a->SetActive(false);
  b->Destroy();
  t.Frame();
  t.Frame();
  // One count came from the start and one from the first frame; disabling then stopped it at once.
  EXPECT_EQ(disabledCount, 2);
  EXPECT_EQ(destroyedCount, 3) << "a destroyed node still runs in its last frame, then stops";
  a->SetActive(true);
  t.Frame();
  EXPECT_EQ(disabledCount, 2) << "enabling again does not revive a stopped routine";
  EXPECT_EQ(a->RoutineCount(), 0u);
}

TEST(Routine, DisabledParentStopsChildRoutinesAndInactiveNodesRefuse) {
  testing::TestEngine t;
  int count = 0;
  Node* parent = t.root().CreateChild("p");
  Node* child = parent->CreateChild("c");
  child->StartRoutine(Forever(count));
  parent->SetActive(false);
  EXPECT_EQ(child->RoutineCount(), 0u);
  // A refused start returns id 0 and does not run the body, not even its first step, so count
  // stays at 1.
  EXPECT_EQ(child->StartRoutine(Forever(count)), 0u);
  EXPECT_EQ(count, 1);
}

TEST(Routine, AnErrorEndsOnlyThatRoutineAndIsReported) {
  testing::TestEngine t;
  int count = 0;
  Node* node = t.root().CreateChild("n");
  node->StartRoutine(Throws());
  node->StartRoutine(Forever(count));
  t.Frame();
  t.Frame();
  EXPECT_NE(t.engine().LastError().find("table row missing"), std::string::npos);
  EXPECT_EQ(node->RoutineCount(), 1u);
  // One at the start plus one in each of two frames: the throw beside it cost this routine no
  // turn.
  EXPECT_EQ(count, 3);
}

TEST(Routine, FixedStepWaitsFollowTheFixedClock) {
  testing::TestEngine t;
  std::vector<std::uint64_t> steps;
  Node* node = t.root().CreateChild("n");
  const std::uint64_t start = t.engine().Clock().fixedSteps;
  node->StartRoutine(FixedCounter(steps, t.engine().Clock()));
  // The step is 0.02 s: 0.05 s gives two steps and banks 0.01 s. The two frames of 0.005 s bring
  // the bank to 0.015 s and then 0.02 s, which releases the third.
  t.Frame(0.05f);  // two fixed steps in one frame
  EXPECT_EQ(steps, (std::vector<std::uint64_t>{start + 1, start + 2}));
  t.Frame(0.005f);  // 0.015 s banked: no step yet
  EXPECT_EQ(steps.size(), 2u);
  t.Frame(0.005f);
  EXPECT_EQ(steps.size(), 3u);
}

Routine StopsItself(Node*& self, int& after) {
  co_await NextFrame{};
  // The routine is running while it is being stopped, so the call has to return here normally; the
  // next co_await is then where it ends, and the increment is not reached.
  self->StopAllRoutines();
  co_await NextFrame{};
  ++after;
}

TEST(Routine, ARoutineMayStopItself) {
  testing::TestEngine t;
  Node* node = t.root().CreateChild("n");
  int after = 0;
  node->StartRoutine(StopsItself(node, after));
  t.Frame();
  t.Frame();
  EXPECT_EQ(after, 0);
  EXPECT_EQ(node->RoutineCount(), 0u);
}

}  // namespace
}  // namespace stall

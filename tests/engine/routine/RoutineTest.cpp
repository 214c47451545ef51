/*
 * Checks when coroutines resume, by letting them append frame-stamped entries to a shared log
 * while the test steps the engine by hand. StartRoutine runs a body at once up to its first
 * suspension, and later ticks resume it when its wait is over. Each routine belongs to a host
 * component and ends with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/routine/Routine.h"
#include "support/EngineTest.h"

using namespace islet;
using islet::test::EngineTest;

namespace {
struct Host : ComponentBase<Host, Behaviour> {
  static constexpr const char* kTypeName = "Host";
};

std::vector<std::string> g_log;

Routine Steps() {
  g_log.push_back("start@" + std::to_string(Time::FrameCount()));
  co_await NextFrame{};
  g_log.push_back("frame@" + std::to_string(Time::FrameCount()));
  co_await WaitSeconds{1.0f};
  g_log.push_back("1s@" + std::to_string(Time::FrameCount()));
}

Routine Child(float seconds) {
  co_await WaitSeconds{seconds};
  g_log.push_back("child done@" + std::to_string(Time::FrameCount()));
}

Routine Parent(Behaviour* host, float childSeconds) {
  // The child runs up to its own wait inside this call, so the parent holds a handle to a routine
  // already under way.
  RoutineHandle h = StartRoutine(host, Child(childSeconds));
  g_log.push_back("parent waits");
  co_await WaitFor{h};
  g_log.push_back("parent resumed@" + std::to_string(Time::FrameCount()));
}

// Counts its runs, the one at the start included. It has no end of its own, so it must be stopped
// from outside.
Routine Forever(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame{};
  }
}

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
    host = Node::Create("host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};
}  // namespace

TEST_F(RoutineTest, RunsToFirstSuspensionAtStartThenByFrameAndTime) {
  RoutineHandle h = StartRoutine(host, Steps());
  EXPECT_EQ(g_log, std::vector<std::string>{"start@0"});
  Tick(1, 0.25f);
  Tick(3, 0.25f);  // 0.75 s after the frame wait
  EXPECT_FALSE(h.IsDone());
  Tick(1, 0.25f);  // frame 5: 1 s has passed
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(g_log, (std::vector<std::string>{"start@0", "frame@1", "1s@5"}));
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesInTheSamePhase) {
  StartRoutine(host, Parent(host, 0.5f));
  // 0.5 s at 30 frames a second is 15 frames. Child and parent both log frame 15, so waiting on a
  // routine costs no extra frame.
  Tick(15, 1.0f / 30);
  EXPECT_EQ(g_log, (std::vector<std::string>{"parent waits", "child done@15", "parent resumed@15"}));
}

TEST_F(RoutineTest, WaitingOnAnEndedRoutineDoesNotSuspend) {
  StartRoutine(host, Parent(host, 0.0f));  // the child waits 0 s: it still needs a frame
  Tick();
  g_log.clear();
  RoutineHandle done = StartRoutine(host, Child(0));
  Tick();
  ASSERT_TRUE(done.IsDone());
  // The handle comes in as a parameter, which is copied into the coroutine's frame; a capture
  // would stay in the lambda object and depend on its lifetime.
  auto waiter = [](RoutineHandle h) -> Routine {
    co_await WaitFor{h};
    g_log.push_back("no wait");
  };
  StartRoutine(host, waiter(done));
  // No tick has run since the start, so the entry must have been written inside StartRoutine.
  EXPECT_EQ(g_log.back(), "no wait");
}

TEST_F(RoutineTest, StoppedByHandleOrByItsHostBeingDestroyed) {
  int a = 0, b = 0;
  RoutineHandle ha = StartRoutine(host, Forever(&a));
  Host* other = Node::Create("other")->AddComponent<Host>();
  RoutineHandle hb = StartRoutine(other, Forever(&b));
  Tick(2);
  StopRoutine(ha);
  Engine::Destroy(other->GetNode());
  Tick(3);
  // One run at the start plus two ticks make 3; the three ticks after the stop add nothing.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 3);
  EXPECT_TRUE(ha.IsDone());
  EXPECT_TRUE(hb.IsDone());
  EXPECT_EQ(RunningRoutineCount(), 0);
  StopRoutine(ha);  // stopping again is harmless
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTheTimeScale) {
  auto real = []() -> Routine {
    co_await WaitSeconds{0.5f, true};
    g_log.push_back("real");
  };
  Engine::Instance().SetTimeScale(0);
  StartRoutine(host, real());
  StartRoutine(host, Child(0.5f));
  Tick(16);
  // At time scale 0 the child's scaled half second never passes, so only the real-time wait has
  // logged.
  EXPECT_EQ(g_log, std::vector<std::string>{"real"});
}

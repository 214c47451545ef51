/*
 * Checks one-shot delays and a repeating interval by advancing the engine in 0.1 s steps. AddDelay
 * takes an idle proxy or adds one to the list, and its handle belongs to that one delay, not to
 * later uses of the proxy.
 */
#include "game/view/time/TimeDelayCtrl.h"

#include <string>

#include "game/view/time/TimeIntervalProxy.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

using TimeDelayCtrlTest = EngineTest;

TEST_F(TimeDelayCtrlTest, ShorterLaterDelayRunsFirstAndIdleProxiesAreReused) {
  auto* ctrl = TimeDelayCtrl::Instance();
  std::string order;
  DelayHandle a = ctrl->AddDelay(2, [&] { order += "a"; });
  Tick(10, 0.1f);
  DelayHandle b = ctrl->AddDelay(0.5f, [&] { order += "b"; });
  EXPECT_NE(a.proxy, b.proxy);
  // Reaches 1.6 s: b was due at 1.0 + 0.5 = 1.5 s, while a has to wait for 2 s.
  Tick(6, 0.1f);
  EXPECT_EQ(order, "b");
  Tick(6, 0.1f);
  EXPECT_EQ(order, "ba");
  // Both proxies are idle by now; the first one is taken and the list stays at two.
  EXPECT_EQ(ctrl->AddDelay(1, [] {}).proxy, a.proxy);
  EXPECT_EQ(ctrl->DelayList().size(), 2u);
}

TEST_F(TimeDelayCtrlTest, DelaysFollowScaledTime) {
  auto* ctrl = TimeDelayCtrl::Instance();
  int calls = 0;
  ctrl->AddDelay(1, [&] { ++calls; });
  Time::SetTimeScale(0.5f);
  Tick(15, 0.1f);  // 0.75 s of game time
  EXPECT_EQ(calls, 0);
  // Now 21 ticks of 0.05 s, 1.05 s of game time, have passed the 1 s delay.
  Tick(6, 0.1f);
  EXPECT_EQ(calls, 1);
  Tick(30, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimeDelayCtrlTest, ActionMayRearmItsOwnProxy) {
  auto* ctrl = TimeDelayCtrl::Instance();
  int calls = 0;
  std::function<void()> again = [&] {
    if (++calls < 3) ctrl->AddDelay(0.2f, again);
  };
  ctrl->AddDelay(0.2f, again);
  Tick(20, 0.1f);
  EXPECT_EQ(calls, 3);
  // One proxy served three delays, so it must count as idle before its action runs.
  EXPECT_EQ(ctrl->DelayList().size(), 1u);
}

TEST_F(TimeDelayCtrlTest, StaleHandleCannotStopTheProxysNextDelay) {
  auto* ctrl = TimeDelayCtrl::Instance();
  int first = 0, second = 0;
  DelayHandle old = ctrl->AddDelay(0.1f, [&] { ++first; });
  Tick(2, 0.1f);
  DelayHandle reused = ctrl->AddDelay(0.5f, [&] { ++second; });
  ASSERT_EQ(old.proxy, reused.proxy);
  EXPECT_FALSE(old.Pending());
  ctrl->StopDelay(old);
  Tick(6, 0.1f);
  EXPECT_EQ(second, 1);

  DelayHandle stopped = ctrl->AddDelay(0.2f, [&] { ++second; });
  ctrl->StopDelay(stopped);
  Tick(5, 0.1f);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1);
}

TEST_F(TimeDelayCtrlTest, IntervalBecomesReadyAndStaysReadyUntilRearmed) {
  TimeIntervalProxy interval(0.25f, false);
  for (int i = 0; i < 2; ++i) {
    // The interval is not driven by the engine here, so it is updated by hand after the clock
    // moves: 0.2 s is short of 0.25 s, 0.3 s is past it.
    Engine::Instance().Tick(0.1f);
    interval.m_Update();
  }
  EXPECT_FALSE(interval.CanCheck);
  Engine::Instance().Tick(0.1f);
  interval.m_Update();
  EXPECT_TRUE(interval.CanCheck);
  EXPECT_EQ(interval.timer, 0);
  Engine::Instance().Tick(0.1f);
  interval.m_Update();
  EXPECT_TRUE(interval.CanCheck);
}

}  // namespace
}  // namespace islet::test

/*
 * Checks the small helpers for delayed calls, random ranges, integer interpolation and colour
 * parsing, mostly at their bounds and on bad input.
 */
#include "game/model/framework/ToolMgr.h"

#include <climits>
#include <set>

#include "engine/core/Random.h"
#include "game/model/framework/CoDelegator.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

using ToolMgrTest = EngineTest;

TEST_F(ToolMgrTest, DelayCallBackWaitsScaledSecondsOnce) {
  int calls = 0;
  ToolMgr::DelayCallBack([&] { ++calls; }, 0.5f);
  // Set after the delay began and still counted: two ticks make 0.4 s, short of 0.5 s, and four
  // make 0.8 s.
  Time::SetTimeScale(2);
  Tick(2, 0.1f);
  EXPECT_EQ(calls, 0);
  Tick(2, 0.1f);
  EXPECT_EQ(calls, 1);
  Tick(10, 0.1f);
  EXPECT_EQ(calls, 1);

  RoutineHandle stopped = ToolMgr::DelayCallBack([&] { ++calls; }, 0.1f);
  CoDelegator::Stop(stopped);
  Tick(5, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(ToolMgrTest, RangesCoverTheirBounds) {
  Random::Seed(7);
  std::set<int> half, closed;
  for (int i = 0; i < 300; ++i) {
    half.insert(ToolMgr::Range(1, 3));
    closed.insert(ToolMgr::RangeWithMax(1, 3));
  }
  EXPECT_EQ(half, (std::set<int>{1, 2}));
  EXPECT_EQ(closed, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(ToolMgr::Range(5, 5), 5);
  EXPECT_EQ(ToolMgr::RangeWithMax(5, 4), 5);
  // Adding one to the upper bound to include it would overflow an int here.
  EXPECT_EQ(ToolMgr::RangeWithMax(INT_MAX, INT_MAX), INT_MAX);
}

TEST_F(ToolMgrTest, LerpClampsAndTruncatesTowardZero) {
  struct Case {
    int a, b;
    float t;
    int expected;
  };
  // 5.5 becomes 5, 7.5 becomes 7 and -5.5 becomes -5; a t outside 0 to 1 gives the nearer end. The
  // last case spans more than an int can hold, and its middle, -0.5, becomes 0.
  const Case cases[] = {{0, 10, -1, 0}, {0, 10, 2, 10}, {0, 10, 0.55f, 5},
                        {10, 0, 0.25f, 7}, {0, -10, 0.55f, -5}, {INT_MIN, INT_MAX, 0.5f, 0}};
  for (auto& c : cases) EXPECT_EQ(ToolMgr::Lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
}

TEST_F(ToolMgrTest, HexToColorParsesOrLogsAndGivesTransparentBlack) {
  EXPECT_EQ(ToolMgr::HexToColor("#FF0000"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(ToolMgr::HexToColor("#00ff0080").a, 128.0f / 255.0f);
  for (const char* bad : {"23DC5B", "#23DC5", "#GG0000", "", "red"}) {
    // Made anew for each string, so an earlier error cannot satisfy a later check.
    LogCapture log;
    EXPECT_EQ(ToolMgr::HexToColor(bad), Color::Clear()) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Hex ") + bad + " To Color Failed!"));
  }
}

}  // namespace
}  // namespace islet::test

/*
 * Drives the rewarded offers through their cycle of Ready, Show and InUse with simulated frames
 * and a controlled wall clock. Run moves both clocks and updates the two ad managers, while AdBus
 * records the messages that result. Waiting and visible time are counted in frames, but a buff
 * ends at a wall-clock timestamp, so the tests can move one without the other. Init has to come
 * before an offer is fetched.
 */
#include "game/model/ads/ADRewardMgr.h"

#include <gtest/gtest.h>

#include "AdBus.h"
#include "game/model/ads/InterstitialMgr.h"
#include "game/model/time/TimeMgr.h"
#include "support/EngineTest.h"
#include "support/ScopedClock.h"

namespace islet::test {
namespace {

// 2023-11-14 12:00:00 UTC.
constexpr int64_t kNoonMs = 1699963200000LL;

class ADRewardMgrTest : public EngineTest {
 protected:
  // Frames of the boot's update: world (none here), offers, interstitials.
  void Run(double seconds, float dt = 1.0f / 30.0f) {
    // Adding 0.5 rounds to the nearest whole frame, so 59.9 s is 1797 frames and 60.1 s is 1803.
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) {
      Tick(1, dt);
      // The cast cuts 33.3 ms to 33, so the wall clock lags slightly behind frame time: 30 frames
      // move it by 990 ms.
      clock.AdvanceMs(static_cast<int64_t>(dt * 1000));
      ADRewardMgr::Instance().Update();
      InterstitialMgr::Instance().m_Update();
    }
  }
  // Dereferences the result of GetInfo, which is null before Init and for types without an offer,
  // such as Boost.
  static ADRewardInfo& Offer(ADRewardType type) { return *ADRewardMgr::Instance().GetInfo(type); }
  static ADRewardState State(ADRewardType type) { return Offer(type).State(); }

  ScopedClock clock{kNoonMs};
};

TEST_F(ADRewardMgrTest, PerFrameUpdatesAreNoOpsBeforeInit) {
  // No store is open here: a write would be refused and logged.
  LogCapture log;
  // 200 s is longer than both the one-minute offer wait and the three minutes of play, so either
  // manager would have acted if it were counting.
  Run(200);
  EXPECT_EQ(ADRewardMgr::Instance().GetInfo(ADRewardType::Manager), nullptr);
  EXPECT_FALSE(InterstitialMgr::Instance().IsOverThreeMin());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(ADRewardMgrTest, OffersShowTogetherAfterAMinuteAndCycleWhenIgnored) {
  ADRewardMgr::Instance().Init();
  AdBus bus;
  Run(59.9);
  EXPECT_TRUE(bus.lines.empty());
  Run(0.2);
  EXPECT_EQ(bus.lines, (std::vector<std::string>{"ADRewardShow:Manager:true", "ADRewardShow:CarWorker:true",
                                                 "ADRewardShow:Resources:true"}));
  bus.lines.clear();
  // Brings the total to 359.6 s. The offers appeared at about 60 s and stay for 300 s, so they are
  // still shown here and gone after the next 0.6 s.
  Run(299.5);
  EXPECT_EQ(State(ADRewardType::Manager), ADRewardState::Show);
  Run(0.6);
  for (ADRewardType type : {ADRewardType::Manager, ADRewardType::CarWorker, ADRewardType::Resources})
    EXPECT_EQ(State(type), ADRewardState::Ready) << EnumName(type);
  // Three offers post two lines each, in pairs, so index 1 is the hide of the first offer.
  EXPECT_EQ(bus.lines.size(), 6u) << "each hide posts the buff end and the hide";
  EXPECT_EQ(bus.lines[1], "AdRewardHide:Manager");
  Run(60);
  EXPECT_EQ(State(ADRewardType::CarWorker), ADRewardState::Show);
}

TEST_F(ADRewardMgrTest, ManagerBuffEndsAtItsWallClockEndAlsoInTheBackground) {
  ADRewardMgr::Instance().Init();
  Run(60.1);
  // Created after the wait so that the messages of the offers appearing are not recorded.
  AdBus bus;
  Offer(ADRewardType::Manager).Use();
  EXPECT_EQ(bus.lines, (std::vector<std::string>{"ADRewardShow:Manager:false", "ADRewardStateChange:Manager:true",
                                                 "AdRewardUse:Manager"}));
  const int64_t end = Offer(ADRewardType::Manager).ADRewardTime();
  // Timestamps are in seconds, and the Manager buff lasts 120 of them.
  EXPECT_EQ(end, TimeMgr::GetTimeStamp(true) + 120);
  EXPECT_TRUE(ADRewardMgr::Instance().IsRewardInUse(ADRewardType::Manager));
  bus.lines.clear();
  // In the background: no frames, the wall clock moves to one second before the end.
  clock.SetMs((end - 2) * 1000);
  // Thirty frames add 990 ms, which leaves the clock about one second short of the end with the
  // buff still running.
  Run(1.0);
  EXPECT_TRUE(ADRewardMgr::Instance().IsRewardInUse(ADRewardType::Manager));
  clock.SetMs(end * 1000);
  Run(1.0 / 30);
  EXPECT_EQ(State(ADRewardType::Manager), ADRewardState::Ready);
  EXPECT_EQ(Offer(ADRewardType::Manager).ADRewardTime(), 0);
  EXPECT_EQ(bus.lines, (std::vector<std::string>{"ADRewardStateChange:Manager:false", "AdRewardHide:Manager"}));
}

TEST_F(ADRewardMgrTest, ResourcePackageIsOfferedAgainSoonAfterUse) {
  ADRewardMgr::Instance().Init();
  Run(60.1);
  Offer(ADRewardType::Resources).Use();
  EXPECT_EQ(State(ADRewardType::Resources), ADRewardState::InUse);
  // The package has no long buff: it counts as in use for about a second, then the one-minute wait
  // starts again.
  Run(1.1);
  EXPECT_EQ(State(ADRewardType::Resources), ADRewardState::Ready);
  Run(60);
  EXPECT_EQ(State(ADRewardType::Resources), ADRewardState::Show);
}

TEST_F(ADRewardMgrTest, ResetDuringABuffWaitsAgainSilentlyAndDropsTheEnd) {
  ADRewardMgr& mgr = ADRewardMgr::Instance();
  mgr.Init();
  mgr.Init();  // a second Init adds nothing
  Run(60.1);
  Offer(ADRewardType::CarWorker).Use();
  ASSERT_GT(Offer(ADRewardType::CarWorker).ADRewardTime(), 0);
  AdBus bus;
  mgr.Reset();
  EXPECT_TRUE(bus.lines.empty());
  EXPECT_EQ(State(ADRewardType::CarWorker), ADRewardState::Ready);
  EXPECT_EQ(Offer(ADRewardType::CarWorker).ADRewardTime(), 0) << "the cut buff's end goes with it";
  // 60.1 s had already passed before Reset. If that count survived, the offer would show again
  // well within these 59.9 s.
  Run(59.9);
  EXPECT_EQ(State(ADRewardType::CarWorker), ADRewardState::Ready) << "the wait starts from zero";
  EXPECT_EQ(mgr.GetInfo(ADRewardType::Boost), nullptr);
  // Boost has no offer entry, so the query has to answer false instead of relying on one.
  EXPECT_FALSE(mgr.IsRewardInUse(ADRewardType::Boost));
}

}  // namespace
}  // namespace islet::test

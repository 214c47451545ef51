/*
 * Drives the ad service through simulated time and checks which callbacks run, what the statistics
 * count and what reaches the analytics log. A rewarded request empties the slot and plays; after a
 * short delay it runs the done action, while a failed one runs the other action and one closed
 * early runs neither. The slot meanwhile loads again. The Advance calls are measured against the
 * short timings set in the fixture.
 */
#include "engine/services/AdService.h"

#include <string>
#include <vector>

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "app/TempDir.h"
#include "engine/core/Random.h"
#include "engine/services/Analytics.h"
#include "support/ScopedClock.h"
#include "support/EngineTest.h"

namespace islet {
namespace {

class AdServiceTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Starting from a default Settings object also resets the chances and load time that another
    // test may have changed on the shared instance.
    AdService::Settings s;
    s.loadSeconds = 2;
    s.playSeconds = 1;
    s.rewardDelay = 0.1f;
    s.interstitialInterval = 10;
    Ads().SetSettings(s);
  }
  static AdService& Ads() { return AdService::Instance(); }
  // Both actions only leave a word in calls, so its content tells which one ran and its length how
  // often.
  void Show() {
    Ads().ShowRewardAD("Manager", [this] { calls.push_back("done"); }, [this] { calls.push_back("failed"); });
  }
  std::vector<std::string> calls;
};

TEST_F(AdServiceTest, EarnedRewardRunsDoneOnceAfterPlayAndDelay) {
  ASSERT_TRUE(Ads().IsRewardADReady());
  Show();
  EXPECT_TRUE(Ads().IsPlaying());
  EXPECT_FALSE(Ads().IsRewardADReady());
  Advance(1.0);
  EXPECT_TRUE(calls.empty()) << "the done action waits the reward delay after the end";
  // 1.2 s in total, past the 1 s of play plus the 0.1 s delay.
  Advance(0.2);
  EXPECT_EQ(calls, std::vector<std::string>{"done"});
  Advance(5);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(Ads().GetStats().rewardedEarned, 1);
}

TEST_F(AdServiceTest, NotReadyShowsNothingAndSlotReloads) {
  Show();
  Show();  // the slot is empty while the first plays
  Advance(1.5);
  EXPECT_EQ(Ads().GetStats().rewardedShown, 1);
  EXPECT_FALSE(Ads().IsRewardADReady()) << "loading takes 2 s from the show";
  // 1.5 + 0.6 = 2.1 s since the show, just over the load time.
  Advance(0.6);
  EXPECT_TRUE(Ads().IsRewardADReady());
  // The second request ran neither action: being refused is not reported as a failure to the
  // caller.
  EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(AdServiceTest, OutcomesFollowTheChances) {
  struct Case {
    float fail, close;
    std::vector<std::string> expected;
  };
  // Chances of exactly 0 or 1 take the luck out of the draw, so each case has one certain outcome.
  for (const Case& c : {Case{1, 0, {"failed"}}, Case{0, 1, {}}, Case{0, 0, {"done"}}}) {
    SCOPED_TRACE(testing::Message() << "fail " << c.fail << " close " << c.close);
    calls.clear();
    AdService::Settings s = Ads().GetSettings();
    s.failChance = c.fail;
    s.closeChance = c.close;
    Ads().SetSettings(s);
    Advance(3);  // reloaded
    Show();
    Advance(3);
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(AdServiceTest, RealTimeCountsWhileTheGameIsPaused) {
  Engine::Instance().SetTimeScale(0);
  Show();
  Advance(1.2);
  EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(AdServiceTest, InterstitialKeepsItsIntervalAndAnEarnedRewardRestartsIt) {
  Ads().ShowInterstitialAD();
  EXPECT_EQ(Ads().GetStats().interstitialsShown, 1);
  Advance(5);
  Ads().ShowInterstitialAD();  // 5 s after the last one
  EXPECT_EQ(Ads().GetStats().interstitialsShown, 1);
  Advance(6);
  Show();
  Advance(1.2);  // reward earned at 12 s
  // 12.2 s have passed since the first interstitial, more than the interval of 10, so only the
  // reward earned moments ago can hold this one back.
  Ads().ShowInterstitialAD();
  EXPECT_EQ(Ads().GetStats().interstitialsShown, 1) << "an earned reward restarts the interval";
  // Now 22.2 s in, about 10.2 s after the reward.
  Advance(10);
  Ads().ShowInterstitialAD();
  EXPECT_EQ(Ads().GetStats().interstitialsShown, 2);
  // The two refusals are those at 5 s and at 12.2 s.
  EXPECT_EQ(Ads().GetStats().interstitialsDeclined, 2);
}

TEST_F(AdServiceTest, DoneActionMayRequestTheNextAdvertisement) {
  AdService::Settings s = Ads().GetSettings();
  // The done action runs about 1.1 s after the show. With the fixture's 2 s load the slot would
  // still be empty then, and the nested request would be refused.
  s.loadSeconds = 0;
  Ads().SetSettings(s);
  Ads().ShowRewardAD("Boost", [this] { Show(); }, nullptr);
  Advance(1.2);
  EXPECT_TRUE(Ads().IsPlaying());
  Advance(1.2);
  EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

// Every request and what became of it goes to the analytics log as an "ads" line with its
// placement and reason, after the wall-clock time and the frame.
TEST_F(AdServiceTest, EachRequestAndItsEndAreLoggedAsAdEvents) {
  test::ScopedClock clock(1700000000500LL);
  app::TempDir dir;
  Analytics::Open(dir.Path());
  // Queued outcomes are used up in order: the first played request closes early, the second fails,
  // and the third finds none queued.
  Ads().QueueOutcome(AdOutcome::CloseEarly);
  Ads().QueueOutcome(AdOutcome::FailToShow);
  Show();
  Advance(1.2);  // closed early
  Advance(2);    // loaded again
  Show();        // fails to show; its action is still to run
  // Until the failed request's action has run, the service still counts as playing, hence the
  // reason "playing" in the list below.
  Show();
  Advance(0.5);
  // Asking on behalf of a placement is itself logged when the answer is no; this call gives the
  // "Boost not_loaded" entry.
  EXPECT_FALSE(Ads().IsRewardADReady("Boost")) << "not loaded again since the failed request";
  Advance(2);
  Show();
  Advance(1.2);  // earned
  Ads().ShowInterstitialAD();

  std::vector<std::string> seen;
  for (const Analytics::Record& e : Analytics::Events())
    seen.push_back(e.src + " " + e.name + " " + e.placement + " " + e.reason);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "ads rewarded_request Manager ", "ads rewarded_show Manager ",
                      "ads rewarded_close Manager close_early", "ads rewarded_request Manager ",
                      "ads rewarded_fail Manager fail_to_show", "ads rewarded_request Manager ",
                      "ads rewarded_not_ready Manager playing", "ads rewarded_not_ready Boost not_loaded",
                      "ads rewarded_request Manager ", "ads rewarded_show Manager ",
                      "ads rewarded_reward Manager complete", "ads interstitial_request  ",
                      "ads interstitial_skip  interval"}));

  std::ifstream in(dir.Path() / "analytics.jsonl");
  std::string first;
  ASSERT_TRUE(std::getline(in, first));
  nlohmann::json line = nlohmann::json::parse(first);
  // The clock stands at 1700000000500 ms; the log keeps whole seconds and drops the half instead
  // of rounding up.
  EXPECT_EQ(line["ts"], 1700000000);
  EXPECT_TRUE(line["frame"].is_number_integer());
  // The frame depends on how the time was stepped. With it removed, the rest is compared whole, so
  // an unexpected extra field would fail too.
  line.erase("frame");
  EXPECT_EQ(line, nlohmann::json({{"ts", 1700000000},
                                  {"src", "ads"},
                                  {"event", "rewarded_request"},
                                  {"placement", "Manager"},
                                  {"reason", ""}}));
  // Closes the log before its temporary directory goes out of scope.
  Analytics::Close();
}

}  // namespace
}  // namespace islet

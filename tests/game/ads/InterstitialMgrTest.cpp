/*
 * Checks when a full-screen ad between tasks may be shown. Play advances simulated frames through
 * the manager, which counts playing time until three minutes are reached in one run and then saves
 * that fact. The tests read the outcome from the counters of AdService, reopening the save to
 * stand for a new start of the game.
 */
#include "game/model/ads/InterstitialMgr.h"

#include <gtest/gtest.h>

#include "engine/services/AdService.h"
#include "game/model/store/SaveKeys.h"
#include "support/LocalSaveFixture.h"

namespace islet::test {
namespace {

class InterstitialMgrTest : public LocalSaveFixture {
 protected:
  void Play(double seconds) {
    const float dt = 1.0f / 30.0f;
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) {
      Tick(1, dt);
      InterstitialMgr::Instance().m_Update();
    }
  }
  static int Shown() { return AdService::Instance().GetStats().interstitialsShown; }
};

TEST_F(InterstitialMgrTest, InterstitialsWaitForThreeMinutesOfPlay) {
  InterstitialMgr& mgr = InterstitialMgr::Instance();
  mgr.Init();
  Play(120);
  mgr.ShowInterstitial();
  EXPECT_EQ(Shown(), 0) << "a task completed after 2 minutes shows no interstitial";
  // The total is now 180.1 s, just past the three minutes.
  Play(60.1);
  EXPECT_TRUE(mgr.IsOverThreeMin());
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::IsOverThreeMin), 1);
  mgr.ShowInterstitial();
  EXPECT_EQ(Shown(), 1);
}

TEST_F(InterstitialMgrTest, TheCountRestartsInEveryRunUntilReachedOnce) {
  InterstitialMgr::Instance().Init();
  Play(120);
  Reopen();
  InterstitialMgr::Instance().Init();  // the next start of the game
  // Both runs together make 240 s, but neither reaches 180 by itself, so nothing may be unlocked
  // or saved.
  Play(120);
  EXPECT_FALSE(InterstitialMgr::Instance().IsOverThreeMin());
  EXPECT_FALSE(LocalSave::HasKey(SaveKeys::IsOverThreeMin));

  // Writes the saved flag directly instead of playing for three minutes.
  LocalSave::SetInt(SaveKeys::IsOverThreeMin, 1);
  Reopen();
  InterstitialMgr::Instance().Init();
  EXPECT_TRUE(InterstitialMgr::Instance().IsOverThreeMin()) << "once reached, every later run allows them";
}

TEST_F(InterstitialMgrTest, ARequestRightAfterARewardedAdIsDeclined) {
  // With the flag set, the playing time cannot be the reason for the refusal checked below.
  LocalSave::SetInt(SaveKeys::IsOverThreeMin, 1);
  InterstitialMgr::Instance().Init();
  AdService& ads = AdService::Instance();
  bool rewarded = false;
  ads.ShowRewardAD("Boost", [&] { rewarded = true; }, nullptr);
  Play(ads.GetSettings().playSeconds + 0.5);
  ASSERT_TRUE(rewarded);
  InterstitialMgr::Instance().ShowInterstitial();
  EXPECT_EQ(Shown(), 0);
  // The request did reach the service and was counted as declined there, so the manager had not
  // held it back.
  EXPECT_EQ(ads.GetStats().interstitialsDeclined, 1);
}

}  // namespace
}  // namespace islet::test

/*
 * Checks what the player sees after a task completes: a tip, possibly followed by an interstitial
 * ad, and the end screen after the boat's last stage. The feedback object is initialised on top of
 * the HUD fixture, then tasks are completed and game time is advanced to pass its delays. Windows
 * are checked for being open or closed, and ads are counted from the ad service's statistics.
 */
#include "game/view/production/TaskCompleteFeedback.h"

#include <gtest/gtest.h>

#include "engine/services/AdService.h"
#include "game/model/ads/InterstitialMgr.h"
#include "game/view/ui/GameOverWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/VeskMsgTipWindow.h"
#include "support/HudFixture.h"

namespace islet::test {
namespace {

class TaskCompleteFeedbackTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    TaskCompleteFeedback::Instance().Init();
  }
  static int Interstitials() { return AdService::Instance().GetStats().interstitialsShown; }
};

TEST_F(TaskCompleteFeedbackTest, TipIsFollowedByAnInterstitialOnceThreeMinutesHavePassed) {
  struct Case {
    bool overThreeMin;
    int interstitials;
  };
  for (Case c : {Case{false, 0}, Case{true, 1}}) {
    LocalSave::SetInt(InterstitialMgr::OVER_THREE_MIN, c.overThreeMin ? 1 : 0);
    // Init runs again after the flag is written, so that the manager picks up this case's value.
    InterstitialMgr::Instance().Init();
    // The statistic is a running total, so the test compares it with its value before the
    // completion.
    int before = Interstitials();
    Complete(Task("tent"));
    ASSERT_TRUE(IsOpen<VeskMsgTipWindow>());
    EXPECT_EQ(TextAt(Win<VeskMsgTipWindow>(), "Root/imgBG/txtTitle"), "任务完成!");
    EXPECT_EQ(Interstitials(), before) << "not before the tip closes";
    Advance(2.5);
    EXPECT_FALSE(IsOpen<VeskMsgTipWindow>());
    EXPECT_EQ(Interstitials() - before, c.interstitials) << "over three minutes: " << c.overThreeMin;
  }
}

TEST_F(TaskCompleteFeedbackTest, OnlyTheBoatsFifthStageOpensTheEndScreenASecondLater) {
  TaskInfo& boat = Task("Boat");
  // Starting from level 3, the two completions reach levels 4 and 5.
  SetLevel(boat, 3);
  Open<MainWindow>();
  Complete(boat);
  // This wait is longer than the one-second delay, so an end screen wrongly started by the fourth
  // stage would be open by now.
  Advance(1.5);
  EXPECT_FALSE(IsOpen<GameOverWindow>()) << "the fourth stage";
  ASSERT_EQ(boat.Level(), 4);
  Complete(boat);
  Advance(0.8);
  EXPECT_FALSE(IsOpen<GameOverWindow>());
  // 0.8 + 0.4 = 1.2 seconds, so the two checks lie on either side of the one-second delay.
  Advance(0.4);
  EXPECT_TRUE(IsOpen<GameOverWindow>());
  EXPECT_FALSE(IsOpen<MainWindow>());
}

}  // namespace
}  // namespace islet::test

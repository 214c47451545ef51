#include "game/view/ads/RewardTimePanelProxy.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/model/ads/ADRewardMgr.h"
#include "game/view/ads/AdsWindow.h"
#include "game/view/ui/MainWindow.h"
#include "support/HudFixture.h"
#include "support/ScopedClock.h"

namespace islet::test {
namespace {

// A reward strip over a copy of the shipped HUD's strip, driven as the HUD drives it.
class RewardTimePanelProxyTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    ADRewardMgr::Instance().Init();
    Node* hudStrip = Win<MainWindow>()->Find("Root/ADRewardTime");
    ASSERT_NE(hudStrip, nullptr);
    strip = hudStrip->Clone();
    proxy = std::make_unique<RewardTimePanelProxy>(strip);
    proxy->SetData();
  }
  void TearDown() override {
    proxy.reset();
    HudFixture::TearDown();
  }
  // Frames of the boot's update with the HUD's strip update, the wall clock moving along.
  void Run(double seconds) {
    const float dt = 1.0f / 30.0f;
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) {
      Tick(1, dt);
      clock.AdvanceMs(33);
      ADRewardMgr::Instance().Update();
      proxy->m_Update();
    }
  }
  // The HUD reposts every shown offer as ADRewardShowBtn.
  void ShowOffer(ADRewardType type) {
    ADRewardMgr::Instance().GetInfo(type)->Show();
    Send::SendMsg(SendType::ADRewardShowBtn, MakeObjs(type));
  }
  bool Shown(const char* child) const { return strip->Find(child)->ActiveSelf(); }
  std::string Text(const char* child) const { return TextAt(strip, std::string(child) + "/Text"); }

  ScopedClock clock{1700000000000LL};
  Node* strip = nullptr;
  std::unique_ptr<RewardTimePanelProxy> proxy;
};

TEST_F(RewardTimePanelProxyTest, OfferButtonCountsDownItsVisibleTimeOnceASecond) {
  ShowOffer(ADRewardType::Manager);
  EXPECT_TRUE(Shown("Manager"));
  Run(0.1);
  proxy->GetBtn(ADRewardType::Manager)->RefreshTime();
  EXPECT_EQ(Text("Manager"), "04:59") << "the 0.1 s already used is cut off";
  struct Case {
    float seconds;
    const char* text;
  };
  for (Case c : {Case{300, "05:00"}, Case{59.5f, "00:59"}, Case{120, "02:00"}, Case{-3, "00:00"}})
    EXPECT_EQ(ADRewardBtnView::FormatTime(c.seconds), c.text) << c.seconds;
}

// The wait before an offer shows also moves its count (60 s of 300 would read "04:00"); the
// first frame the button is seen must read the start of its visible time.
TEST_F(RewardTimePanelProxyTest, ANewlyShownButtonReadsItsFullTimeAtOnce) {
  Run(59.5);
  proxy->GetBtn(ADRewardType::Manager)->RefreshTime();
  ASSERT_FALSE(Shown("Manager"));
  ShowOffer(ADRewardType::Manager);
  ASSERT_TRUE(Shown("Manager"));
  EXPECT_EQ(Text("Manager"), "05:00");
}

TEST_F(RewardTimePanelProxyTest, ResourcePackageNeverShowsWhileFoodIsLocked) {
  ASSERT_FALSE(Warehouses().WarehouseIsUnlock(MaterialType::Food)) << "the world starts with Food locked";
  ShowOffer(ADRewardType::Resources);
  EXPECT_FALSE(Shown("Resource Package"));
  proxy->Refresh();
  EXPECT_FALSE(Shown("Resource Package"));
  Warehouses().WarehouseUnlock(MaterialType::Food);
  proxy->Refresh();
  EXPECT_TRUE(Shown("Resource Package"));
}

TEST_F(RewardTimePanelProxyTest, UsedOfferSwapsItsButtonForTheBuffTimerUntilTheBuffEnds) {
  ShowOffer(ADRewardType::CarWorker);
  ADRewardMgr::Instance().GetInfo(ADRewardType::CarWorker)->Use();
  EXPECT_FALSE(Shown("Extra Worker"));
  EXPECT_TRUE(Shown("Worker_Buff"));
  EXPECT_EQ(Text("Worker_Buff"), "02:00");
  Run(1.05);
  EXPECT_EQ(Text("Worker_Buff"), "01:59");
  Run(120);
  EXPECT_FALSE(Shown("Worker_Buff"));
  EXPECT_FALSE(Shown("Manager_Buff"));
}

TEST_F(RewardTimePanelProxyTest, ClosedHudFollowsNothingAndCatchesUpAtTheNextOpening) {
  proxy->ClearData();
  ShowOffer(ADRewardType::Manager);
  EXPECT_FALSE(Shown("Manager"));
  proxy->SetData();
  EXPECT_TRUE(Shown("Manager"));
  ADRewardMgr::Instance().GetInfo(ADRewardType::Manager)->Hide();
  EXPECT_FALSE(Shown("Manager"));
}

}  // namespace
}  // namespace islet::test

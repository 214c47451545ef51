/*
 * Runs the ads window end to end: an offer or an absence opens a panel, a tapped button plays a
 * simulated ad, and the outcome decides whether a reward is granted. The fixture wires windows to
 * managers as the boot does, empties the warehouses and records the material effects. The tests
 * then check amounts, waiting requests, the ad overlay and which windows remain open. Time passes
 * only through Run, so ads, close animations and offer timers need enough frames before their
 * results can be checked.
 */
#include "game/boot/ViewWiring.h"
#include "game/view/ads/AdsWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdBus.h"
#include "engine/services/AdService.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPath.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/model/time/OfflineMgr.h"
#include "game/model/store/SaveKeys.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/LevelUpWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/ReclamationWindow.h"
#include "game/view/ui/RewardOffer.h"
#include "game/view/ui/VeskMsgTipWindow.h"
#include "support/HudFixture.h"
#include "support/ScopedClock.h"

namespace islet::test {
namespace {

constexpr MaterialType kKinds[] = {MaterialType::Wood, MaterialType::Stone, MaterialType::Food, MaterialType::Copper};

class AdsWindowTest : public HudFixture {
 protected:
  // The window wiring and the offers must be in place before a test opens a panel, as grants and
  // HUD changes pass through them.
  void SetUp() override {
    HudFixture::SetUp();
    // The boot's wiring of the windows to the managers.
    ViewWiring::Instance().Init();
    ADRewardMgr::Instance().Init();
    Send::RegisterMsg(SendType::ShowGetMaterialEffect, BroadcastCallBack::Bind(this, &AdsWindowTest::OnFly));
    // Takes away exactly what each warehouse holds, so later counts are the granted amounts alone.
    for (MaterialType kind : kKinds) Warehouses().MaterialChange(kind, -Warehouses().GetMaterialCount(kind), false);
  }
  void OnFly(const Objs& objs) {
    // Joins the material (argument 0) and the number (argument 2) of the effect message, giving
    // for example "Woodx10".
    flights.push_back(EnumName(*ReadObj<MaterialType>(objs, 0)) + "x" + std::to_string(*ReadObj<int>(objs, 2)));
  }
  // Frames of the boot's update, the ad offers included.
  void Run(double seconds) {
    const float dt = 1.0f / 30.0f;
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) {
      Tick(1, dt);
      WorldMgr::Instance().m_Update();
      ADRewardMgr::Instance().Update();
    }
  }
  // Unlocks exactly the warehouses of `kinds`.
  static void UnlockOnly(std::vector<MaterialType> kinds) {
    for (MaterialType kind : kinds)
      if (!Warehouses().WarehouseIsUnlock(kind)) Warehouses().WarehouseUnlock(kind);
    // Nothing here can lock a warehouse again, so this fails if the world already starts with one
    // unlocked that is not in the list.
    for (MaterialType kind : kKinds)
      ASSERT_EQ(Warehouses().WarehouseIsUnlock(kind), std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
          << EnumName(kind);
  }
  static Node* Ads() { return Win<AdsWindow>(); }
  static int Count(MaterialType kind) { return Warehouses().GetMaterialCount(kind); }
  static int Limit(MaterialType kind) { return Warehouses().GetMaterialMaxCount(kind); }
  // The ASSERT returns from this helper only; the calling test continues even when the tap was
  // refused.
  static void WatchAd(const std::string& panel) {
    ASSERT_TRUE(ClickButton(Ads(), panel + "/button"));
  }
  // The extra half second leaves frames for the outcome to arrive and the reward to be paid after
  // the ad's playing time.
  void WaitForAd() { Run(AdService::Instance().GetSettings().playSeconds + 0.5); }

  std::vector<std::string> flights;
};

TEST_F(AdsWindowTest, ResourcePackageShowsOneAndAHalfLimitsOfUnlockedWarehousesAndGrantsThem) {
  UnlockOnly({MaterialType::Wood, MaterialType::Stone});
  // Shows the offer directly instead of running through its one-minute wait.
  ADRewardMgr::Instance().GetInfo(ADRewardType::Resources)->Show();
  Open<MainWindow>();
  AdsWindow::OpenWindow(ADRewardType::Resources, nullptr);
  EXPECT_FALSE(IsOpen<MainWindow>());
  for (const char* other : {"Workers", "Manager", "Boost", "Waiting  List", "Offline"})
    EXPECT_FALSE(ShownAt(Ads(), other)) << other;
  // Integer arithmetic drops the fraction: a limit of 100 gives 150, and 101 gives 151.
  const int wood = Limit(MaterialType::Wood) * 3 / 2, stone = Limit(MaterialType::Stone) * 3 / 2;
  EXPECT_EQ(TextAt(Ads(), "FlyResource/Resources/Wood/Text"), "+" + std::to_string(wood));
  EXPECT_EQ(TextAt(Ads(), "FlyResource/Resources/Stone/Text"), "+" + std::to_string(stone));
  EXPECT_FALSE(ShownAt(Ads(), "FlyResource/Resources/Food"));
  EXPECT_FALSE(ShownAt(Ads(), "FlyResource/Resources/Copper"));

  WatchAd("FlyResource");
  WaitForAd();
  EXPECT_EQ(Count(MaterialType::Wood), wood) << "added beyond the limit";
  EXPECT_EQ(Count(MaterialType::Stone), stone);
  EXPECT_EQ(flights, (std::vector<std::string>{"Woodx10", "Stonex10"}));
  EXPECT_EQ(ADRewardMgr::Instance().GetInfo(ADRewardType::Resources)->State(), ADRewardState::InUse);
  EXPECT_FALSE(IsOpen<AdsWindow>());
  Run(0.5);  // the close animation
  EXPECT_TRUE(IsOpen<MainWindow>());
}

TEST_F(AdsWindowTest, OfflineRewardPaysTheSingleAmountOrTwiceWithTheAd) {
  UnlockOnly({MaterialType::Wood});
  // 300 s of absence are worth one full limit, so 450 s pay 1.5 limits: 150 for a limit of 100.
  const int single = static_cast<int>(static_cast<float>(Limit(MaterialType::Wood)) * 450.0f / 300.0f);
  AdsWindow::OpenOfflineWindow(450);
  EXPECT_FALSE(ShownAt(Ads(), "BG/Top/btnClose")) << "the offline reward must be taken";
  EXPECT_EQ(TextAt(Ads(), "Offline/Resources/Wood/Text"), "+" + std::to_string(single));
  ASSERT_TRUE(ClickButton(Ads(), "Offline/btnCollect"));
  EXPECT_EQ(Count(MaterialType::Wood), single);
  EXPECT_EQ(flights, std::vector<std::string>{"Woodx14"});
  EXPECT_FALSE(IsOpen<AdsWindow>());

  Run(0.5);
  AdsWindow::OpenOfflineWindow(450);
  WatchAd("Offline");
  WaitForAd();
  // The single amount collected before plus a doubled one from the ad makes three.
  EXPECT_EQ(Count(MaterialType::Wood), 3 * single);
  // The offline panel hid the close button of this same window, so the next panel has to bring it
  // back.
  AdsWindow::OpenWindow(ADRewardType::Boost, nullptr);
  EXPECT_TRUE(ShownAt(Ads(), "BG/Top/btnClose"));

  // Coming back while another panel is open: the offline reward waits for it to close.
  AdsWindow::OpenOfflineWindow(450);
  // The offline request must not replace the Boost panel that is already on screen.
  EXPECT_TRUE(ShownAt(Ads(), "Boost"));
  ASSERT_TRUE(ClickButton(Ads(), "BG/Top/btnClose"));
  // Covers the close animation and the opening of the request that waited.
  Run(1);
  ASSERT_TRUE(IsOpen<AdsWindow>());
  EXPECT_TRUE(ShownAt(Ads(), "Offline"));
  EXPECT_FALSE(ShownAt(Ads(), "Boost"));
  EXPECT_FALSE(ShownAt(Ads(), "BG/Top/btnClose"));
  EXPECT_EQ(TextAt(Ads(), "Offline/Resources/Wood/Text"), "+" + std::to_string(single));

  // Another absence before this one is paid: both count, up to 30 minutes.
  AdsWindow::OpenOfflineWindow(1500);
  // 450 + 1500 is 1950 s, cut to 1800, and 1800 / 300 gives the six limits expected below.
  EXPECT_EQ(AdsWindow::Instance()->OfflineTime(), 1800);
  EXPECT_EQ(TextAt(Ads(), "Offline/Resources/Wood/Text"), "+" + std::to_string(Limit(MaterialType::Wood) * 6));
}

// One of the two offline amounts, never both: the panel's buttons refuse taps while the ad
// plays, and a reward whose panel has gone (another request took the window) grants nothing.
TEST_F(AdsWindowTest, TheOfflineRewardIsPaidOnceAndOnlyFromItsOwnPanel) {
  UnlockOnly({MaterialType::Wood});
  const int single = static_cast<int>(static_cast<float>(Limit(MaterialType::Wood)) * 450.0f / 300.0f);
  AdsWindow::OpenOfflineWindow(450);
  WatchAd("Offline");
  // The ad must still be playing after this second, so the test needs playSeconds to be longer
  // than that.
  Run(1);
  EXPECT_FALSE(ClickButton(Ads(), "Offline/btnCollect")) << "the ad covers the panel";
  WaitForAd();
  // Only the doubled amount is there: the refused tap on btnCollect added no single one.
  EXPECT_EQ(Count(MaterialType::Wood), 2 * single);
  EXPECT_FALSE(IsOpen<AdsWindow>());

  // A request for another panel during the ad waits: the watched reward is still paid.
  Run(AdService::Instance().GetSettings().loadSeconds);
  AdsWindow::OpenOfflineWindow(450);
  WatchAd("Offline");
  bool boosted = false;
  AdsWindow::OpenWindow(ADRewardType::Boost, [&] { boosted = true; });
  EXPECT_TRUE(ShownAt(Ads(), "Offline"));
  WaitForAd();
  // Two watched offline rewards of twice the single amount each.
  EXPECT_EQ(Count(MaterialType::Wood), 4 * single);
  Run(1);
  ASSERT_TRUE(IsOpen<AdsWindow>());
  EXPECT_TRUE(ShownAt(Ads(), "Boost")) << "then the waiting request opens";
  // Opening the Boost panel is not enough; its callback belongs to a watched ad.
  EXPECT_FALSE(boosted);

  // The window taken away during the ad: nothing is granted from the panel that is gone.
  Run(AdService::Instance().GetSettings().loadSeconds);
  WatchAd("Boost");
  WindowMgr::Instance().CloseWindow<AdsWindow>();
  // Runs past the end of the ad, when its reward would have arrived had the window still been
  // there.
  WaitForAd();
  EXPECT_FALSE(boosted);
}

// Absences that wait behind another panel are one request, within the longest absence: the
// reward is paid once and never past its cap.
TEST_F(AdsWindowTest, WaitingAbsencesAddUpToOneCappedReward) {
  UnlockOnly({MaterialType::Wood});
  AdsWindow::OpenWindow(ADRewardType::Boost, nullptr);
  // Together the two absences make 2400 s, more than MAX_OFF_TIME allows, so the sum has to be cut
  // and not just each part.
  AdsWindow::OpenOfflineWindow(1200);
  AdsWindow::OpenOfflineWindow(1200);
  WindowMgr::Instance().CloseWindow<AdsWindow>();
  Run(1);
  ASSERT_TRUE(ShownAt(Ads(), "Offline"));
  EXPECT_EQ(AdsWindow::Instance()->OfflineTime(), OfflineMgr::MAX_OFF_TIME);
  // Comparing with the amount held before isolates this one payment.
  int before = Count(MaterialType::Wood);
  ASSERT_TRUE(ClickButton(Ads(), "Offline/btnCollect"));
  EXPECT_EQ(Count(MaterialType::Wood) - before,
            static_cast<int>(static_cast<float>(Limit(MaterialType::Wood)) * OfflineMgr::MAX_OFF_TIME / 300.0f));
  Run(1);
  EXPECT_FALSE(IsOpen<AdsWindow>()) << "no second payment waits";
}

TEST_F(AdsWindowTest, NoAdReadyShowsTheTipAndKeepsTheWindow) {
  bool boosted = false;
  AdService::Instance().QueueOutcome(AdOutcome::NotReady, "Boost");  // none is loaded for it
  AdsWindow::OpenWindow(ADRewardType::Boost, [&] { boosted = true; });
  WatchAd("Boost");
  EXPECT_TRUE(IsOpen<VeskMsgTipWindow>());
  EXPECT_EQ(TextAt(Win<VeskMsgTipWindow>(), "Root/imgBG/txtTitle"), "No Ad Ready!");
  // Waits for a full ad length, so a reward that came late would be noticed too.
  WaitForAd();
  EXPECT_FALSE(boosted);
  EXPECT_TRUE(IsOpen<AdsWindow>());
}

TEST_F(AdsWindowTest, APlayingAdCountsDownOverItsPanelThenSaysWhyNothingWasGiven) {
  AdService::Settings settings = AdService::Instance().GetSettings();
  // With a two-second ad the countdown has just the two readings "2" and "1", and the timings
  // below are built on that.
  settings.playSeconds = 2;
  AdService::Instance().SetSettings(settings);
  AdsWindow::OpenWindow(ADRewardType::Boost, nullptr);
  Run(0.5);
  EXPECT_FALSE(ShownAt(Ads(), "Playing")) << "nothing plays yet";
  // Looks the node up on each call, so it reads the current fill of the bar.
  auto fill = [] { return Ads()->Find("Playing/Bar/Fill")->GetComponent<UiImage>()->FillAmount(); };
  struct Ending {
    AdOutcome outcome;
    const char* line;  // what the screen says after it; null: the reward closes the window
  };
  // Complete has to come last because it closes the window that the other two endings leave open
  // for the next round.
  for (const Ending& e : {Ending{AdOutcome::CloseEarly, AdPlayingView::kClosedText},
                          Ending{AdOutcome::FailToShow, AdPlayingView::kFailedText}, Ending{AdOutcome::Complete, nullptr}}) {
    Run(settings.loadSeconds);
    AdService::Instance().QueueOutcome(e.outcome, "Boost");
    WatchAd("Boost");
    // At 0.1 s about 1.9 s remain, shown rounded up as "2"; one second later 0.9 s remain and read
    // "1".
    Run(0.1);
    // An ad that fails to show has no playing phase, so the countdown checks are skipped and only
    // its result line is expected.
    if (e.outcome != AdOutcome::FailToShow) {
      ASSERT_TRUE(ShownAt(Ads(), "Playing")) << e.line;
      EXPECT_EQ(TextAt(Ads(), "Playing/txtCountdown"), "2");
      const float early = fill();
      Run(1);
      EXPECT_EQ(TextAt(Ads(), "Playing/txtCountdown"), "1");
      EXPECT_GT(fill(), early);
      Run(1);
    }
    if (!e.line) {
      Run(0.5);
      EXPECT_FALSE(IsOpen<AdsWindow>()) << "the reward closes the window";
      break;
    }
    Run(0.2);
    ASSERT_TRUE(ShownAt(Ads(), "Playing/txtResult")) << e.line;
    EXPECT_EQ(TextAt(Ads(), "Playing/txtResult"), e.line);
    EXPECT_FALSE(ShownAt(Ads(), "Playing/txtCountdown"));
    // The result line stays for kResultSeconds, then the overlay goes and the panel can be used
    // again.
    Run(AdPlayingView::kResultSeconds);
    EXPECT_FALSE(ShownAt(Ads(), "Playing")) << e.line;
    EXPECT_TRUE(IsOpen<AdsWindow>());
  }
}

TEST_F(AdsWindowTest, ScheduleFromTheBuildListRunsTheClaimOnlyAfterTheAd) {
  int claims = 0;
  Open<MainWindow>();
  Open<FacilityWindow>();
  // The first request is closed without watching the ad, which must not run the claim.
  RewardOffer::Open("Schedule", [&] { ++claims; });
  ASSERT_TRUE(IsOpen<AdsWindow>());
  EXPECT_TRUE(ShownAt(Ads(), "Waiting  List"));
  ASSERT_TRUE(ClickButton(Ads(), "BG/Top/btnClose"));
  Run(0.5);
  EXPECT_EQ(claims, 0);
  EXPECT_TRUE(IsOpen<FacilityWindow>());
  EXPECT_FALSE(IsOpen<MainWindow>()) << "the HUD waits for the build window";

  RewardOffer::Open("Schedule", [&] { ++claims; });
  WatchAd("Waiting  List");
  WaitForAd();
  // Exactly one: the callback of the request that was closed earlier must not run along with this
  // one.
  EXPECT_EQ(claims, 1);
  EXPECT_TRUE(LocalSave::GetBool(SaveKeys::UnlockSchedule));
  EXPECT_FALSE(IsOpen<AdsWindow>());
}

// An offer's window closed over the upgrade or reclamation window leaves the HUD to that
// window; over the world it brings the HUD back.
TEST_F(AdsWindowTest, ClosingPutsTheHudBackOnlyWhenNoFullScreenWindowIsOpen) {
  struct Case {
    const char* under;
    bool hud;
  };
  // A null name stands for the bare world, the one case where closing the offer brings the main
  // window back.
  for (const Case& c : {Case{nullptr, true}, Case{LevelUpWindow::kTypeName, false},
                        Case{ReclamationWindow::kTypeName, false}}) {
    SCOPED_TRACE(c.under ? c.under : "the world");
    Open<MainWindow>();
    if (c.under) WindowMgr::Instance().OpenWindow(c.under);
    AdsWindow::OpenWindow(ADRewardType::Resources, nullptr);
    ASSERT_TRUE(IsOpen<AdsWindow>());
    ASSERT_TRUE(ClickButton(Ads(), "BG/Top/btnClose"));
    Run(0.5);
    EXPECT_EQ(IsOpen<MainWindow>(), c.hud);
    if (c.under) {
      EXPECT_TRUE(WindowMgr::Instance().IsOpen(c.under));
      // Closes the window underneath so that the next case starts without a full-screen window.
      WindowMgr::Instance().CloseWindow(c.under);
      Run(0.5);
    }
  }
}

TEST_F(AdsWindowTest, WatchedWorkerOffersStartTheirBuffAndHire) {
  // Lets the one-minute wait pass so that both worker offers are shown before their panels open.
  Run(60.1);
  AdBus bus;
  AdsWindow::OpenWindow(ADRewardType::Manager, nullptr);
  WatchAd("Manager");
  WaitForAd();
  EXPECT_TRUE(ADRewardMgr::Instance().IsRewardInUse(ADRewardType::Manager));
  // The hire message has to be the last one, after those of the offer being used.
  EXPECT_EQ(bus.lines.back(), "HireManager");
  AdsWindow::OpenWindow(ADRewardType::CarWorker, nullptr);
  // The first ad was just watched, so the service gets its loading time before the second is
  // requested.
  Run(AdService::Instance().GetSettings().loadSeconds);
  WatchAd("Workers");
  WaitForAd();
  EXPECT_TRUE(ADRewardMgr::Instance().IsRewardInUse(ADRewardType::CarWorker));
  EXPECT_EQ(bus.lines.back(), "HireADCharacter");
}

TEST_F(AdsWindowTest, AnOfferDoesNotExpireWhileItsWindowIsOpen) {
  Run(60.1);
  AdsWindow::OpenWindow(ADRewardType::CarWorker, nullptr);
  // Longer than the 300 s an offer stays visible. Manager, whose panel is not open, expires in
  // that time and shows what CarWorker is spared.
  Run(310);
  EXPECT_EQ(ADRewardMgr::Instance().GetInfo(ADRewardType::CarWorker)->State(), ADRewardState::Show);
  EXPECT_EQ(ADRewardMgr::Instance().GetInfo(ADRewardType::Manager)->State(), ADRewardState::Ready);
  WindowMgr::Instance().CloseWindow<AdsWindow>();
  // The visible time has already run out, so a single frame after closing is enough to hide the
  // offer.
  Run(1.0 / 30);
  EXPECT_EQ(ADRewardMgr::Instance().GetInfo(ADRewardType::CarWorker)->State(), ADRewardState::Ready);
}

TEST_F(AdsWindowTest, ComingBackOpensTheOfflineRewardOnlyForALongAbsenceWithFoodStorage) {
  ScopedClock clock(1700000000000LL);
  OfflineMgr& offline = OfflineMgr::Instance();
  offline.Init();
  struct Case {
    const char* what;
    bool food;
    int64_t away;
    bool opens;
  };
  // The cases run in this order on one world: Food stays unlocked from the second on, so the
  // locked case must be first.
  const Case cases[] = {{"food locked", false, 600, false},
                        {"short absence", true, 299, false},
                        {"long absence", true, 600, true}};
  for (const Case& c : cases) {
    if (c.food && !Warehouses().WarehouseIsUnlock(MaterialType::Food)) Warehouses().WarehouseUnlock(MaterialType::Food);
    offline.OnPause(true);
    clock.AdvanceSeconds(static_cast<double>(c.away));
    offline.OnPause(false);
    EXPECT_EQ(IsOpen<AdsWindow>(), c.opens) << c.what;
    if (c.opens) {
      EXPECT_EQ(AdsWindow::Instance()->CurRewardType(), ADRewardType::Offline);
      // Just the last absence counts; the 600 s spent with Food locked and the 299 s one are not
      // added.
      EXPECT_EQ(AdsWindow::Instance()->OfflineTime(), 600);
    }
  }
  WindowMgr::Instance().CloseWindow<AdsWindow>();
  Run(0.5);
  Send::SendMsg(SendType::ClearWorld);
  offline.OnPause(true);
  // With Food unlocked, 900 s would be long enough to open the reward, so only the cleared world
  // keeps it shut.
  clock.AdvanceSeconds(900);
  offline.OnPause(false);
  EXPECT_FALSE(IsOpen<AdsWindow>()) << "no world loaded";
}

}  // namespace
}  // namespace islet::test

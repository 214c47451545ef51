#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/boot/ViewWiring.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/guide/GuideWindow.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/LevelUpWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/AreaInfo.h"
#include "support/HudFixture.h"

namespace islet::test {
namespace {

class GuideMgrTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    // The boot's wiring of the windows to the managers.
    ViewWiring::Instance().Init();
    GuideMgr::Instance().Init();
    WindowMgr::Instance().AddWindowListener([this](const std::string& name, bool opened) {
      if (name == GuideWindow::kTypeName && opened) ++handShown;
    });
  }

  static GuideMgr& Guide() { return GuideMgr::Instance(); }
  static void Check(GuideType type) { Send::SendMsg(SendType::CheckGuide, MakeObjs(type)); }
  static void Done() { Send::SendMsg(SendType::CurGuideOver); }
  static bool HandOpen() { return IsOpen<GuideWindow>(); }
  static Vector3 HandPos() { return GuideWindow::Instance()->GuideRT()->GetNode()->Position(); }
  static void Finish(GuideType type) { LocalSave::SetInt(type, 1); }
  static void Food(int count) {
    Warehouses().WarehouseUnlock(MaterialType::Food);
    Warehouses().MaterialChange(MaterialType::Food, count, false);
  }
  static void Close(const char* name) { WindowMgr::Instance().CloseWindow(name); }
  // The build button's step done, the build list opened from the HUD: its step runs.
  static bool StartListStep() {
    Finish(GuideType::ClickCreateButton);
    Open<MainWindow>();
    Open<FacilityWindow>();
    return Guide().IsCurGuide(GuideType::ClickBuild);
  }

  int handShown = 0;
};

TEST_F(GuideMgrTest, TheBuildButtonStepLeadsIntoTheBuildListStep) {
  Open<MainWindow>();
  LogCapture log;
  Check(GuideType::ClickCreateButton);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "the overlay loads cleanly";
  EXPECT_TRUE(Guide().IsCurGuide(GuideType::ClickCreateButton));
  EXPECT_TRUE(HandOpen());
  EXPECT_TRUE(GuideWindow::Instance()->ClickHand()->ActiveSelf());
  EXPECT_FALSE(GuideWindow::Instance()->ScaleHand()->ActiveSelf());
  Tick();
  EXPECT_EQ(HandPos(), MainWindow::Instance()->GetBottomView()->GetCreateButtonPos());

  Done();  // the build button's tap
  EXPECT_FALSE(Guide().IsInGuide());
  EXPECT_FALSE(HandOpen());
  EXPECT_EQ(LocalSave::GetInt(GuideType::ClickCreateButton), 1);
  EXPECT_EQ(LocalSave::GetInt(GuideMgr::GUIDE_OVER, -1), 0);

  Open<FacilityWindow>();  // its opening asks for the list step
  EXPECT_TRUE(Guide().IsCurGuide(GuideType::ClickBuild));
  Tick();
  const auto& items = FacilityWindow::Instance()->ItemViewList();
  ASSERT_GE(items.size(), 2u);
  // On the item's build button, not on its picture.
  ASSERT_NE(items[1]->BuildButtonGO(), nullptr);
  EXPECT_EQ(HandPos(), items[1]->BuildButtonGO()->Position());

  Done();  // a build button of the list
  EXPECT_EQ(LocalSave::GetInt(GuideType::ClickBuild), 1);
  Close("FacilityWindow");
  Open<FacilityWindow>();
  EXPECT_FALSE(Guide().IsInGuide()) << "a finished step never runs again";
}

TEST_F(GuideMgrTest, TheHandLetsTheTapThroughToWhatItPointsAt) {
  Open<MainWindow>();
  Check(GuideType::ClickCreateButton);
  Tick();
  Node* hand = GuideWindow::Instance()->ClickHand();
  CanvasLayer* layer = CanvasLayer::Of(hand);
  ASSERT_NE(layer, nullptr);
  Vector3 canvas = layer->GetNode()->InverseTransformPoint(hand->Position());
  Graphic* hit = UiEventSystem::HitTest(layer->CanvasToScreen({canvas.x, canvas.y}));
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->GetNode()->IsChildOf(MainWindow::Instance()->GetNode())) << hit->GetNode()->Name();
}

TEST_F(GuideMgrTest, AStepShowsItsHandOnlyWhileItsWindowIsOpen) {
  Check(GuideType::ClickCreateButton);  // the HUD is not open yet
  EXPECT_TRUE(Guide().IsStop());
  EXPECT_FALSE(Guide().IsInGuide());
  EXPECT_FALSE(HandOpen());

  Open<MainWindow>();
  Send::SendMsg(SendType::CloseWindow);
  EXPECT_TRUE(Guide().IsCurGuide(GuideType::ClickCreateButton));
  EXPECT_TRUE(HandOpen());

  Open<FacilityWindow>();  // replaces the HUD
  EXPECT_TRUE(Guide().IsStop());
  EXPECT_FALSE(HandOpen());
  Send::SendMsg(SendType::CloseWindow);  // the HUD is still closed: the step stays paused
  EXPECT_TRUE(Guide().IsStop());

  Close("FacilityWindow");  // brings the HUD back
  EXPECT_TRUE(Guide().IsCurGuide(GuideType::ClickCreateButton));
  EXPECT_TRUE(HandOpen());
}

TEST_F(GuideMgrTest, APausedListStepComesBackWithTheListsNextOpening) {
  ASSERT_TRUE(StartListStep());
  Close("FacilityWindow");
  Send::SendMsg(SendType::StopGuide);  // what the list posts when it closes during its step
  EXPECT_FALSE(HandOpen());
  Send::SendMsg(SendType::CloseWindow);  // the HUD is open, but the step's window is the list
  EXPECT_FALSE(Guide().IsInGuide());

  Open<FacilityWindow>();
  EXPECT_TRUE(Guide().IsCurGuide(GuideType::ClickBuild));
  EXPECT_TRUE(HandOpen());
}

TEST_F(GuideMgrTest, AStepDueDuringAnotherWaitsInLineAndStartsWhenThatOneEnds) {
  ASSERT_TRUE(StartListStep());
  Food(5);  // the price of the first upgrade; a second change finds the step already queued
  Warehouses().MaterialChange(MaterialType::Food, 1, false);
  EXPECT_EQ(Guide().CheckGuideList(), (std::vector<GuideType>{GuideType::ClickLevelUpButton}));

  Done();  // the claim; the list is still open, so the next step starts paused
  EXPECT_EQ(Guide().CurGuideType(), GuideType::ClickLevelUpButton);
  EXPECT_TRUE(Guide().IsStop());
  Close("FacilityWindow");
  EXPECT_TRUE(Guide().IsCurGuide(GuideType::ClickLevelUpButton));
  Tick();
  EXPECT_EQ(HandPos(), MainWindow::Instance()->GetBottomView()->GetLevelUpButtonPos());

  Done();  // the duplicate is tried, found finished and dropped
  EXPECT_TRUE(Guide().CheckGuideList().empty());
  EXPECT_FALSE(Guide().IsInGuide());
  EXPECT_FALSE(HandOpen());
}

TEST_F(GuideMgrTest, EachStepStartsOnlyWhenItsConditionHolds) {
  struct Case {
    const char* what;
    GuideType type;
    std::function<void()> setUp;
    bool starts;
  };
  auto unlockAreas = [](int count) {
    const auto& areas = WorldMgr::Instance().CurWorldInfo()->AreaInfoList();
    for (int i = 1; i < count; ++i) areas[static_cast<size_t>(i)]->Unlock();
  };
  const Case cases[] = {
      {"the first step", GuideType::ClickCreateButton, [] {}, true},
      {"Food below the first upgrade's price", GuideType::ClickLevelUpButton, [] { Food(4); }, false},
      {"Food at the first upgrade's price", GuideType::ClickLevelUpButton, [] { Food(5); }, true},
      {"list step before the build button's", GuideType::ClickBuild, [] {}, false},
      {"list step after the build button's", GuideType::ClickBuild, [] { Finish(GuideType::ClickCreateButton); }, true},
      {"upgrade list before the upgrade button's", GuideType::ClickLevelUp, [] {}, false},
      {"upgrade list after the upgrade button's", GuideType::ClickLevelUp,
       [] { Finish(GuideType::ClickLevelUpButton); }, true},
      {"the shovel's first completion", GuideType::ClickDigBrand, [] { SetLevel(Task("Shovel"), 0); }, true},
      {"a later shovel completion", GuideType::ClickDigBrand, [] { SetLevel(Task("Shovel"), 1); }, false},
      {"nobody waits to be rescued", GuideType::ClickRescue, [] {}, false},
      {"a worker waits to be rescued", GuideType::ClickRescue,
       [] { WorldMgr::Instance().CurWorldInfo()->ShowNewCharacter(); }, true},
      {"one area unlocked", GuideType::CameraScale, [] {}, false},
      {"two areas unlocked", GuideType::CameraScale, [&] { unlockAreas(2); }, true},
      {"three areas unlocked", GuideType::CameraScale, [&] { unlockAreas(3); }, false},
      {"no step", GuideType::None, [] {}, false},
      {"beyond the last step", static_cast<GuideType>(8), [] {}, false},
  };
  for (const Case& c : cases) {
    if (Guide().IsInGuide()) Done();
    LocalSave::DeleteAll();
    Restart();
    Open<MainWindow>();
    handShown = 0;
    c.setUp();
    Check(c.type);
    EXPECT_EQ(handShown > 0, c.starts) << c.what;
  }
}

TEST_F(GuideMgrTest, TheRescueStepStaysUnfinishedSoTheGuideIsNeverOverInPlay) {
  for (int i = 1; i <= GuideMgr::GUIDE_COUNT; ++i) Finish(static_cast<GuideType>(i));
  LocalSave::SetInt(GuideType::ClickRescue, 0);
  Open<MainWindow>();
  for (int worker = 0; worker < 2; ++worker) {
    WorldMgr::Instance().CurWorldInfo()->ShowNewCharacter();  // asks for the rescue step itself
    EXPECT_TRUE(Guide().IsCurGuide(GuideType::ClickRescue)) << "worker " << worker;
    Done();
    EXPECT_EQ(LocalSave::GetInt(GuideType::ClickRescue, -1), 0);
    EXPECT_FALSE(Guide().IsGuideOver());
    // Rescue the worker, so the next one is the one waiting.
    for (CharacterInfo* c : WorldMgr::Instance().CurWorldInfo()->CharacterInfoList())
      if (c->ActiveState() == CharacterActiveState::WaitRescued) c->SwitchActiveState(CharacterActiveState::InAction);
  }

  Finish(GuideType::ClickRescue);
  Guide().CheckGuideOver();
  EXPECT_TRUE(Guide().IsGuideOver());
  EXPECT_EQ(LocalSave::GetInt(GuideMgr::GUIDE_OVER), 1);
}

TEST_F(GuideMgrTest, AfterAWorldSwitchOnlyTheRescueStepCanRun) {
  LocalSave::SetInt(GuideMgr::GUIDE_OVER, 1);
  Guide().Init();  // a second start reads the stored flag
  ASSERT_TRUE(Guide().IsGuideOver());

  Guide().SetGuideOver();
  EXPECT_FALSE(Guide().IsGuideOver());
  EXPECT_EQ(LocalSave::GetInt(GuideMgr::GUIDE_OVER, -1), 0);
  Open<MainWindow>();
  Food(5);
  SetLevel(Task("Shovel"), 0);
  for (GuideType t : {GuideType::ClickCreateButton, GuideType::ClickLevelUpButton, GuideType::ClickBuild,
                      GuideType::ClickLevelUp, GuideType::ClickDigBrand, GuideType::CameraScale})
    Check(t);
  EXPECT_EQ(handShown, 0);
  WorldMgr::Instance().CurWorldInfo()->ShowNewCharacter();
  EXPECT_TRUE(Guide().IsCurGuide(GuideType::ClickRescue));

  Guide().Clear();  // every listener the guide registered, twice over, is gone
  EXPECT_EQ(Send::Instance().ListenerCountOf(&Guide()), 0);
}

// A switch in the middle of a step, with another queued: nothing of it survives, so the rescue
// step starts at once in the new world instead of waiting behind the old one.
TEST_F(GuideMgrTest, AWorldSwitchEndsTheRunningStepItsQueueAndItsHand) {
  ASSERT_TRUE(StartListStep());
  Food(5);
  ASSERT_FALSE(Guide().CheckGuideList().empty());
  Guide().SetGuideOver();
  EXPECT_FALSE(Guide().IsInGuide());
  EXPECT_FALSE(Guide().IsStop());
  EXPECT_EQ(Guide().CurGuideType(), GuideType::None);
  EXPECT_TRUE(Guide().CheckGuideList().empty());
  EXPECT_FALSE(HandOpen());
  Close("FacilityWindow");
  Open<MainWindow>();
  WorldMgr::Instance().CurWorldInfo()->ShowNewCharacter();
  EXPECT_TRUE(Guide().IsCurGuide(GuideType::ClickRescue));
}

// A paused step that another replaces is not lost: it comes back once that one is done, and
// queued entries that are no longer due do not hold back the ones behind them.
TEST_F(GuideMgrTest, AReplacedPausedStepComesBackAfterTheOneThatReplacedIt) {
  Open<MainWindow>();
  Open<FacilityWindow>();  // the build button's step starts paused: its window is the HUD
  Check(GuideType::ClickCreateButton);
  ASSERT_EQ(Guide().CurGuideType(), GuideType::ClickCreateButton);
  ASSERT_TRUE(Guide().IsStop());
  Food(5);  // the upgrade button's step replaces the paused one (and waits for the HUD too)
  EXPECT_EQ(Guide().CurGuideType(), GuideType::ClickLevelUpButton);
  EXPECT_EQ(Guide().CheckGuideList(), std::vector<GuideType>{GuideType::ClickCreateButton});
  Close("FacilityWindow");
  Open<MainWindow>();
  ASSERT_TRUE(Guide().IsCurGuide(GuideType::ClickLevelUpButton));
  Done();
  EXPECT_TRUE(Guide().IsCurGuide(GuideType::ClickCreateButton));
}

}  // namespace
}  // namespace islet::test

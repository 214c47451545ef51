#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/ScrollView.h"
#include "game/model/store/LocalSave.h"
#include "game/model/framework/ToolMgr.h"
#include "game/model/guide/GuideType.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/RewardOffer.h"
#include "game/view/ui/VeskMsgTipWindow.h"
#include "support/HudFixture.h"

namespace islet::test {
namespace {

class FacilityWindowTest : public HudFixture {
 protected:
  // The item of the create task with that id (the list holds ids 100, 101, ... in order).
  static std::string Item(int taskId) {
    // Items are addressed by their position among clones of the same name, so 105 becomes "#5".
    return "Root/Scroll View/Viewport/Content/CreateUI(Clone)#" + std::to_string(taskId - 100);
  }
  static Node* List() { return Win<FacilityWindow>(); }
  // Lets the items pick up task changes made since the last opening.
  static void Reopen() {
    WindowMgr::Instance().CloseWindow<FacilityWindow>();
    Open<FacilityWindow>();
  }
  static bool ClickBuild(int taskId) { return Click<FacilityWindow>(Item(taskId) + "/Root/build button"); }
  static std::string Tip() { return TextAt(Win<VeskMsgTipWindow>(), "Root/imgBG/txtTitle"); }
  // Returns the icon's sprite path, or "empty" unless both the standby mark and the icon are
  // visible.
  static std::string Slot(int i) {
    std::string slot = "Root/Schedule/Layout/Slot" + std::to_string(i);
    return ShownAt(List(), slot + "/standby") && ShownAt(List(), slot + "/imgIcon") ? SpriteAt(List(), slot + "/imgIcon")
                                                                                   : "empty";
  }
  // Makes the workbench claimable: the tent has reached level 1 (the tent keeps its state).
  static void OpenWorkbench() {
    SetLevel(Task("tent"), 1);
    Tasks().RefreshAllTask();
  }
  // An ad offer that always plays to the end, or never.
  static void AdsFinish(bool finish) {
    // The flag is captured by value because the opener is called long after this function has
    // returned.
    RewardOffer::SetOpener([finish](const std::string&, std::function<void()> onSuccess) {
      if (finish) onSuccess();
    });
  }
};

TEST_F(FacilityWindowTest, ItemsShowTheirTaskIconNameAndFullCost) {
  Open<FacilityWindow>();
  // The create tasks 100 to 111, tools and buildings alike.
  ASSERT_EQ(FacilityWindow::Instance()->ItemViewList().size(), 12u);
  // The last two digits of the task id name the icon: 105 gives M05, 100 gives M00.
  EXPECT_EQ(SpriteAt(List(), Item(105) + "/Root/Icon"), "Atlas/UI/M05");
  EXPECT_EQ(SpriteAt(List(), Item(100) + "/Root/Icon"), "Atlas/UI/M00");
  EXPECT_EQ(TextAt(List(), Item(101) + "/Root/title"), "Tent");
  EXPECT_EQ(TextAt(List(), Item(109) + "/Root/title"), "Fishing rod");

  // Farm: Wood 20, Stone 12, Food 8 → three slots in material order, label kept.
  SetLevel(Task("Farm"), 0);
  std::string slots = Item(108) + "/Root/build button/MaterialRoot/";
  EXPECT_EQ(TextAt(List(), slots + "slot0/Text"), "10");
  EXPECT_EQ(SpriteAt(List(), slots + "slot0/Image"), "Atlas/UI/Wood");
  EXPECT_EQ(SpriteAt(List(), slots + "slot2/Image"), "Atlas/UI/Food");
  EXPECT_EQ(TextAt(List(), slots + "slot2/Text"), "4");
  // Farm's first level costs three kinds of material, so the fourth slot stays hidden and the
  // label keeps its place.
  EXPECT_FALSE(At(List(), slots + "slot3")->ActiveSelf());
  EXPECT_TRUE(At(List(), Item(108) + "/Root/build button/Build")->ActiveSelf());

  // The boat's third stage costs four kinds: the slots fill the button and the label goes.
  SetLevel(Task("Boat"), 2);
  Reopen();
  // The third stage costs 20 Wood, 13 Stone, 5 Food, no Copper and 2 Steel. The zero takes no
  // slot, which leaves four.
  EXPECT_TRUE(At(List(), Item(100) + "/Root/build button/MaterialRoot/slot3")->ActiveSelf());
  EXPECT_FALSE(At(List(), Item(100) + "/Root/build button/Build")->ActiveSelf());
}

TEST_F(FacilityWindowTest, ButtonLevelBadgeAndLockFollowTheTaskState) {
  // What one item must look like; label, color and enabled count only when button is true.
  struct Look {
    bool level, badge, button;
    const char* label;
    const char* color;
    bool enabled, lock;
  };
  auto check = [&](int id, const Look& want, const char* what) {
    std::string item = Item(id) + "/Root/";
    EXPECT_EQ(At(List(), item + "LV")->ActiveSelf(), want.level) << what;
    EXPECT_EQ(At(List(), item + "NEW")->ActiveSelf(), want.badge) << what;
    EXPECT_EQ(At(List(), item + "build button")->ActiveSelf(), want.button) << what;
    EXPECT_EQ(At(List(), item + "Lock")->ActiveSelf(), want.lock) << what;
    // A locked first level shows no button at all, so the empty strings in its row are never
    // compared.
    if (!want.button) return;
    EXPECT_EQ(TextAt(List(), item + "build button/Build"), want.label) << what;
    EXPECT_EQ(ColorAt(List(), item + "build button"), ToolMgr::HexToColor(want.color)) << what;
    EXPECT_EQ(InteractableAt(List(), item + "build button"), want.enabled) << what;
  };
  Open<FacilityWindow>();
  check(102, {false, false, false, "", "", false, true}, "never completed, conditions unmet");
  check(101, {false, true, true, "Build", "#23DC5B", true, false}, "claimable");

  Tasks().ClaimTask(&Task("tent"));
  Reopen();
  check(101, {false, false, true, "Doing", "#ECD22B", false, false}, "being built");
  // Delivering everything moves the task from Doing to Making, yet the item must look the same.
  DeliverAll(Task("tent"));
  ASSERT_EQ(Task("tent").State(), TaskState::Making);
  Reopen();
  check(101, {false, false, true, "Doing", "#ECD22B", false, false}, "being made: not offered again");

  // Just past the making time, so the tent reaches level 1 and its next level comes into view.
  Advance(Task("tent").MakeTime() + 0.1);
  Reopen();
  // From level 1 on, a locked task shows its lock together with a disabled Upgrade button, where a
  // task never completed shows the lock alone.
  check(101, {true, false, true, "Upgrade", "#90A2CF", false, true}, "next level locked");
  EXPECT_EQ(TextAt(List(), Item(101) + "/Root/LV"), "Lv:01");
  EXPECT_EQ(ColorAt(List(), Item(101) + "/Root/Lock"), ToolMgr::HexToColor("#90A2CF"));

  SetLevel(Task("Axe"), 1);  // the tent's second level waits for the axe
  Tasks().RefreshAllTask();
  Reopen();
  check(101, {true, false, true, "Upgrade", "#457BFF", true, false}, "next level open");
}

TEST_F(FacilityWindowTest, LockNamesTheConditionOrMax) {
  SetLevel(Task("Workbench"), 1);  // one level only: at its maximum
  Open<FacilityWindow>();
  EXPECT_EQ(SpriteAt(List(), Item(103) + "/Root/Lock/Image"), "Atlas/UI/M02");  // the axe waits for the workbench
  EXPECT_EQ(TextAt(List(), Item(104) + "/Root/Lock/Unlock first"), "需要: Axe Lv1");
  EXPECT_EQ(SpriteAt(List(), Item(107) + "/Root/Lock/Image"), "Atlas/UI/M99");  // waits for land
  EXPECT_EQ(TextAt(List(), Item(107) + "/Root/Lock/Unlock first"),
            "需要: Land Lv" + std::to_string(Task("Stone warehouse").ConditionTargetLevel()));
  EXPECT_EQ(TextAt(List(), Item(102) + "/Root/Lock/Unlock first"), "Max");
  EXPECT_EQ(SpriteAt(List(), Item(102) + "/Root/Lock/Image"), "Atlas/UI/M02");
  // The Max box stands in for the buy button: nothing is left to buy.
  EXPECT_FALSE(ShownAt(List(), Item(102) + "/Root/build button"));
  EXPECT_TRUE(ShownAt(List(), Item(101) + "/Root/build button"));
}

TEST_F(FacilityWindowTest, ClaimingFillsTheScheduleSlotByAdAndStopsWhenFull) {
  Open<MainWindow>();
  ASSERT_TRUE(Click<MainWindow>("Root/Button/BtnFac/Btn"));
  EXPECT_EQ(Slot(0), "empty");
  EXPECT_EQ(Slot(1), "empty");

  ASSERT_TRUE(ClickBuild(101));  // empty schedule: claimed at once, the HUD comes back
  EXPECT_EQ(Task("tent").State(), TaskState::Doing);
  EXPECT_EQ(Tasks().CurTask(), &Task("tent"));
  EXPECT_FALSE(IsOpen<FacilityWindow>());
  EXPECT_TRUE(IsOpen<MainWindow>());

  OpenWorkbench();
  ASSERT_TRUE(Click<MainWindow>("Root/Button/BtnFac/Btn"));
  EXPECT_EQ(Slot(0), "Atlas/UI/M01");
  // No ad opener has been set at this point, so the offer fails at once and the window stays open.
  ASSERT_TRUE(ClickBuild(102));  // the second slot needs an ad; none can be shown
  EXPECT_EQ(Tip(), "No Ad Ready!");
  EXPECT_EQ(Task("Workbench").State(), TaskState::Unclaim);
  EXPECT_TRUE(IsOpen<FacilityWindow>());
  AdsFinish(false);
  // The ad opens but never reports success, and the task must stay unclaimed.
  ASSERT_TRUE(ClickBuild(102));
  EXPECT_EQ(Task("Workbench").State(), TaskState::Unclaim);
  AdsFinish(true);
  ASSERT_TRUE(ClickBuild(102));
  EXPECT_EQ(Tasks().ScheduleList().size(), 2u);
  EXPECT_FALSE(IsOpen<FacilityWindow>());

  SetLevel(Task("Workbench"), 1);  // makes the axe claimable; the workbench stays scheduled
  Tasks().RefreshAllTask();
  Open<FacilityWindow>();
  EXPECT_EQ(Slot(1), "Atlas/UI/M02");
  // The opener still lets ads succeed, so it is the full schedule that stops this claim.
  ASSERT_TRUE(ClickBuild(103));
  EXPECT_EQ(Tip(), "任务列表已满!");
  EXPECT_EQ(Task("Axe").State(), TaskState::Unclaim);
  EXPECT_EQ(Tasks().ScheduleList().size(), 2u);

  Complete(Task("tent"));  // the strip follows the schedule while open
  // The workbench moves up from slot 1 to slot 0 without the window being reopened.
  EXPECT_EQ(Slot(0), "Atlas/UI/M02");
  EXPECT_EQ(Slot(1), "empty");
}

TEST_F(FacilityWindowTest, ItemContentShowsOnlyInsideTheVisibilityBand) {
  Open<FacilityWindow>();
  FacilityItemView& item = *FacilityWindow::Instance()->ItemViewList()[0];
  Node* node = item.ItemGO();
  for (auto [y, shown] : {std::pair{-5.0f, false}, {-4.9f, true}, {4.49f, true}, {4.5f, false}, {0.0f, true}}) {
    Vector3 p = node->Position();
    node->SetPosition({p.x, y, p.z});
    item.CheckShow();
    EXPECT_EQ(node->Find("Root")->ActiveSelf(), shown) << y;
  }
  // Every item of the shipped list shows at opening or once the list is scrolled to it, and
  // the first ones show at opening.
  Reopen();
  const auto& items = FacilityWindow::Instance()->ItemViewList();
  ASSERT_GT(items.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(items[i]->ItemGO()->Find("Root")->ActiveSelf()) << i;
  ScrollView* scroll = FacilityWindow::Instance()->Scroll();
  for (size_t i = 0; i < items.size(); ++i) {
    scroll->SetNormalizedPosition({0, 1 - static_cast<float>(i) / static_cast<float>(items.size() - 1)});
    EXPECT_TRUE(items[i]->ItemGO()->Find("Root")->ActiveSelf()) << items[i]->GetTaskInfo()->TaskId();
  }
}

TEST_F(FacilityWindowTest, ListDragsOnlyAfterTheGuideStepAndIsRebuiltWhenCleared) {
  Open<FacilityWindow>();
  // Dragging stays off until the guide's ClickBuild step has been saved as done.
  EXPECT_FALSE(FacilityWindow::Instance()->Scroll()->Draggable());
  WindowMgr::Instance().CloseWindow<FacilityWindow>();
  // Set while the window is closed; the next opening has to pick it up.
  LocalSave::SetInt(GuideType::ClickBuild, 1);
  // Drops the item views, so opening must build all twelve again.
  FacilityWindow::Instance()->ClearItems();
  Open<FacilityWindow>();
  EXPECT_TRUE(FacilityWindow::Instance()->Scroll()->Draggable());
  EXPECT_EQ(FacilityWindow::Instance()->ItemViewList().size(), 12u);
  // The rebuilt items need working buttons, not just the right number of views.
  EXPECT_TRUE(ClickBuild(101));
}

}  // namespace
}  // namespace islet::test

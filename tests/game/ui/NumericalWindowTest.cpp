/*
 * Checks the row of material counters: where each one stands, what it reads and which effects it
 * plays. Unlocking a warehouse makes its counter appear, and the shown counters fill four x
 * positions, -265, -88, 88 and 265, from left to right in child order. Warehouse changes drive the
 * text and the bump, while tips and messages send icons flying towards the counters. Motion is
 * tested by advancing the clock in small steps and reading positions between them. Counters may be
 * unlocked before or after the window opens, and the tests use both orders.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/UiMotion.h"
#include "engine/ui/UiRect.h"
#include "game/model/store/LocalSave.h"
#include "game/view/ui/NumericalWindow.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/view/ui/UIRootTwoD.h"
#include "game/view/ui/VeskMsgTipWindow.h"
#include "support/HudFixture.h"

namespace islet::test {
namespace {

class NumericalWindowTest : public HudFixture {
 protected:
  static Vector2 Pos(const char* kind) {
    return Win<NumericalWindow>()->Find(std::string("Root/") + kind)->GetComponent<UiRect>()->AnchoredPosition();
  }
  static bool Shown(const char* kind) { return Win<NumericalWindow>()->Find(std::string("Root/") + kind)->ActiveSelf(); }
  static void Unlock(MaterialType type) { Warehouses().WarehouseUnlock(type); }
};

TEST_F(NumericalWindowTest, CountersTakeSlotsByChildOrderDropInAndSlideAside) {
  Open<NumericalWindow>();
  EXPECT_FALSE(Shown("Wood"));
  Unlock(MaterialType::Stone);
  EXPECT_TRUE(Shown("Stone"));
  EXPECT_FLOAT_EQ(Pos("Stone").x, -265);  // placed at once
  EXPECT_FLOAT_EQ(Pos("Stone").y, 75);    // drops in from above
  // Long enough for the whole drop of 150 units, from 75 down to -75.
  Advance(0.6);
  EXPECT_FLOAT_EQ(Pos("Stone").y, -75);

  // Wood precedes Stone in child order, so it takes the first slot although it was unlocked later,
  // and Stone has to move on from -265 to -88.
  Unlock(MaterialType::Wood);
  EXPECT_FLOAT_EQ(Pos("Wood").x, -265);
  // Short enough to catch Stone on its way, strictly between its old slot and its new one.
  Advance(0.1);
  EXPECT_GT(Pos("Stone").x, -265);  // sliding, not jumped
  EXPECT_LT(Pos("Stone").x, -88);
  Unlock(MaterialType::Copper);  // while Stone still slides: its slide restarts, never two at once
  Advance(0.5);
  EXPECT_FLOAT_EQ(Pos("Wood").x, -265);
  EXPECT_FLOAT_EQ(Pos("Stone").x, -88);
  EXPECT_FLOAT_EQ(Pos("Copper").x, 88);
  // Food stands between Stone and Copper in child order. It takes the third slot at 88 and pushes
  // Copper to the last one at 265.
  Unlock(MaterialType::Food);
  Advance(0.5);
  EXPECT_FLOAT_EQ(Pos("Food").x, 88);
  EXPECT_FLOAT_EQ(Pos("Copper").x, 265);
  EXPECT_EQ(NumericalWindow::Instance()->ShowItemList().size(), 4u);
}

TEST_F(NumericalWindowTest, TextIsCountOverLimitAndFollowsTheWarehouse) {
  Unlock(MaterialType::Wood);
  Open<NumericalWindow>();
  // The limit is read from the warehouse, so only the count is fixed here: 7, then 7 - 2 = 5.
  int limit = Warehouses().GetMaterialMaxCount(MaterialType::Wood);
  Warehouses().MaterialChange(MaterialType::Wood, 7, true);
  EXPECT_EQ(TextAt(Win<NumericalWindow>(), "Root/Wood/Text"), "7/" + std::to_string(limit));
  Warehouses().MaterialChange(MaterialType::Wood, -2, true);
  EXPECT_EQ(TextAt(Win<NumericalWindow>(), "Root/Wood/Text"), "5/" + std::to_string(limit));
}

TEST_F(NumericalWindowTest, MaterialArrivingBumpsItsCounterAndSpendingDoesNot) {
  Unlock(MaterialType::Wood);
  Unlock(MaterialType::Stone);
  Open<NumericalWindow>();
  auto bumpedAt = [](const char* kind) {
    return Win<NumericalWindow>()->Find(std::string("Root/") + kind)->GetComponent<UiMotion>()->BumpedAt();
  };
  // Whatever value an untouched counter holds serves as the mark for "not bumped", which Stone
  // must still have later.
  const double never = bumpedAt("Wood");
  // Moves the clock on, so that a bump from now on gets a time different from the one at opening.
  Advance(1);
  Warehouses().MaterialChange(MaterialType::Wood, 7, true);
  // No time passes between the change and this check, so a bump must carry exactly the current
  // unscaled time.
  EXPECT_DOUBLE_EQ(bumpedAt("Wood"), Time::UnscaledTimeSinceStart());
  EXPECT_DOUBLE_EQ(bumpedAt("Stone"), never);
  Advance(1);
  Warehouses().MaterialChange(MaterialType::Wood, -2, true);
  // Had spending bumped the counter, its time would equal the present one. An earlier time means
  // that the last bump is still the arrival one second ago.
  EXPECT_LT(bumpedAt("Wood"), Time::UnscaledTimeSinceStart());
}

TEST_F(NumericalWindowTest, ACompletionTipSendsAnIconToEachShownCounterAndOtherTipsNone) {
  Unlock(MaterialType::Wood);
  Unlock(MaterialType::Copper);
  Open<NumericalWindow>();
  auto motion = [] { return Win<VeskMsgTipWindow>()->Find("Root/imgBG")->GetComponent<UiMotion>(); };
  VeskMsgTipWindow::ShowTip(TaskInfo::COMPLETE_TIP, nullptr, EmptyObjs());
  ASSERT_TRUE(IsOpen<VeskMsgTipWindow>());
  EXPECT_EQ(motion()->Kind(), UiMotionKind::Sparkle);
  std::vector<std::string> sprites;
  for (const auto& f : motion()->Flights()) sprites.push_back(f.sprite);
  // One flight for each unlocked material. Stone and Food have no shown counter and must get none,
  // and the order of the flights is left open.
  EXPECT_THAT(sprites, ::testing::UnorderedElementsAre("Atlas/UI/Wood", "Atlas/UI/Copper"));
  // Flights end at the icon inside the counter, not at the counter's own node. The comparison is
  // exact, so nothing may move the counter between the tip and this line.
  Vector3 woodIcon = Win<NumericalWindow>()->Find("Root/Wood/Image")->Position();
  bool toWood = false;
  for (const auto& f : motion()->Flights()) toWood = toWood || (f.sprite == "Atlas/UI/Wood" && f.to == woodIcon);
  EXPECT_TRUE(toWood);
  // The second tip uses the same window, so it also has to clear the motion and the flights left
  // by the first.
  VeskMsgTipWindow::ShowTip(TaskMgr::SCHEDULE_FULL_TIP, nullptr, EmptyObjs());
  EXPECT_EQ(motion()->Kind(), UiMotionKind::None);
  EXPECT_TRUE(motion()->Flights().empty());
}

TEST_F(NumericalWindowTest, GrantedMaterialFliesToItsCounterOnTheSystemLayer) {
  Unlock(MaterialType::Wood);
  Open<NumericalWindow>();
  // Counts active clones only, since inactive ones under the layer are not in flight. Each match
  // adds 1 through the bool's conversion to int.
  auto flying = [] {
    int n = 0;
    for (const auto& child : UIRootTwoD::Instance()->LayerRoot(WindowType::System)->Children())
      n += child->Name() == "FxFly(Clone)" && child->ActiveSelf();
    return n;
  };
  // The message carries the material, the starting position and the number of icons, here 3.
  Send::SendMsg(SendType::ShowGetMaterialEffect, MakeObjs(MaterialType::Wood, Vector3(1, 2, 0), 3));
  EXPECT_EQ(flying(), 3);
  // Capturing starts after the Wood message, so the warning found below belongs to Steel.
  LogCapture log;
  Send::SendMsg(SendType::ShowGetMaterialEffect, MakeObjs(MaterialType::Steel, Vector3(1, 2, 0), 3));
  // The clock has not moved, so the three Wood icons are still flying and Steel has added none.
  EXPECT_EQ(flying(), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no counter for Steel"));
}

TEST_F(NumericalWindowTest, ReopeningNeverGrowsTheShownListAndAWorldSwitchRestoresTheCounters) {
  Unlock(MaterialType::Wood);
  Unlock(MaterialType::Stone);
  for (int i = 0; i < 3; ++i) {
    Open<NumericalWindow>();
    WindowMgr::Instance().CloseWindow<NumericalWindow>();
  }
  Open<NumericalWindow>();
  // Four openings with two counters each would give 8 entries if the list were added to instead of
  // rebuilt.
  EXPECT_EQ(NumericalWindow::Instance()->ShowItemList().size(), 2u);

  // The world switch: counters to the pool, the store erased, a fresh world.
  WindowMgr::Instance().CloseWindow<NumericalWindow>();
  NumericalWindow::Instance()->ClearNumerical();
  EXPECT_EQ(Win<NumericalWindow>()->Find("Root")->ChildCount(), 0);
  // Erasing has to come before the restart, or the new world could load the old Wood and Stone
  // unlocks and show those counters again.
  LocalSave::DeleteAll();
  Restart();
  Unlock(MaterialType::Food);
  Open<NumericalWindow>();
  ASSERT_EQ(NumericalWindow::Instance()->ItemViewList().size(), 4u);
  ASSERT_EQ(NumericalWindow::Instance()->ShowItemList().size(), 1u);
  EXPECT_FALSE(Shown("Wood"));
  EXPECT_TRUE(Shown("Food"));
  // Slots count shown counters only: Food is the third child but stands first in the row while the
  // others are hidden.
  EXPECT_FLOAT_EQ(Pos("Food").x, -265);
  EXPECT_EQ(Win<NumericalWindow>()->Find("Root")->GetChild(2)->Name(), "Food");  // child order kept
}

}  // namespace
}  // namespace islet::test

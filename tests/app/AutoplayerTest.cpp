#include "app/Autoplayer.h"

#include <gtest/gtest.h>

#include <string>

#include "app/SimWatcher.h"
#include "engine/services/AdService.h"
#include "game/view/ads/AdsWindow.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/view/camera/CameraMgr.h"
#include "game/boot/GameStateMgr.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideMgr.h"
#include "game/model/guide/GuideType.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/view/ui/WindowMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/AreaInfo.h"
#include "game/boot/LevelMgr.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "support/AutoplayHarness.h"

namespace islet::app {
namespace {

using AutoplayerTest = test::AutoplayHarness;

// Through the HUD button and the build list it claims the first building, taps the worker the
// tent brings for rescue, and goes on to the next building.
TEST_F(AutoplayerTest, ClaimsThroughTheBuildListAndRescuesTheNewWorker) {
  BootWorld();
  TaskInfo* tent = World().GetTaskMgr().GetTaskInfo("tent");
  ASSERT_NE(tent, nullptr);
  ASSERT_TRUE(PlayUntil(5, [&] { return tent->State() == TaskState::Doing; }, "the tent claimed"));
  EXPECT_TRUE(Saw("window FacilityWindow opened"));
  EXPECT_TRUE(Saw("task 101 tent claimed"));
  ASSERT_TRUE(PlayUntil(120, [&] {
    auto& workers = World().CharacterInfoList();
    return workers.size() > 1 && workers[1]->ActiveState() == CharacterActiveState::InAction;
  }, "the new worker rescued"));
  EXPECT_TRUE(Saw("task 101 tent completed, level 1"));
  EXPECT_TRUE(Saw("worker 1 shown for rescue"));
  EXPECT_TRUE(Saw("worker 1 rescued"));
  // The next building is claimed as soon as the schedule is empty, never held back.
  ASSERT_TRUE(PlayUntil(Autoplayer::kActInterval * 6, [&] { return World().GetTaskMgr().CurTask() != nullptr; },
                        "the next building claimed"));
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("FacilityWindow"));
}

// The tutorial's zoom step asks for a pinch: the autoplayer pinches once and the step ends.
TEST_F(AutoplayerTest, PinchesForTheZoomStep) {
  BootWorld();
  World().GetAreaInfo(1)->Unlock();
  Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::CameraScale));
  // It follows the steps already under way.
  ASSERT_TRUE(PlayUntil(60, [] { return GuideMgr::Instance().IsCurGuide(GuideType::CameraScale); }, "the zoom step"));
  Camera* camera = CameraMgr::Instance().MainCamera();
  ASSERT_NE(camera, nullptr);
  const float size = camera->OrthographicSize();
  ASSERT_TRUE(PlayUntil(5, [] { return !GuideMgr::Instance().IsCurGuide(GuideType::CameraScale); }, "the zoom step over"));
  PlayFor(2);
  EXPECT_NE(camera->OrthographicSize(), size) << "the pinch zoomed";
  EXPECT_EQ(Input::Instance().TouchCount(), 0) << "both fingers lifted";
  EXPECT_FALSE(GuideMgr::Instance().IsCurGuide(GuideType::CameraScale));
}

// With Food in the tent it buys an upgrade through the upgrade list and closes the list.
TEST_F(AutoplayerTest, BuysAnAffordableUpgradeThroughTheUpgradeList) {
  BootWorld();
  TaskMgr& tasks = World().GetTaskMgr();
  ASSERT_EQ(tasks.ClaimTask(tasks.GetTaskInfo("tent")), ClaimResult::Claimed);  // nothing else to claim
  WarehouseMgr& warehouses = World().GetWarehouseMgr();
  warehouses.WarehouseUnlock(MaterialType::Food);
  Send::SendMsg(SendType::ShowLevelUpButton);
  warehouses.MaterialChange(MaterialType::Food, 5, false);
  TaskInfo* speed = tasks.GetTaskInfo("Speed");
  ASSERT_NE(speed, nullptr);
  int level = speed->Level();
  ASSERT_TRUE(PlayUntil(10, [&] { return speed->Level() > level; }, "the Speed upgrade bought"));
  EXPECT_TRUE(Saw("window LevelUpWindow opened"));
  EXPECT_TRUE(Saw("upgrade Speed bought"));
  EXPECT_EQ(warehouses.GetMaterialCount(MaterialType::Food), 0);
  PlayFor(2);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("LevelUpWindow"));
}

// With nothing to claim and nobody to rescue it leaves the HUD alone: no window opens.
TEST_F(AutoplayerTest, LeavesTheHudAloneWhenThereIsNothingToDo) {
  BootWorld();
  TaskInfo* tent = World().GetTaskMgr().GetTaskInfo("tent");
  ASSERT_NE(tent, nullptr);
  ASSERT_EQ(World().GetTaskMgr().ClaimTask(tent), ClaimResult::Claimed);  // the schedule is busy
  size_t before = lines.size();
  PlayFor(3);
  for (size_t i = before; i < lines.size(); ++i) EXPECT_EQ(lines[i].find("window"), std::string::npos) << lines[i];
}

// The windows that come to a player: the offline reward is collected (it has no close button),
// an ad panel is closed unless offers are taken, in which case its ad is watched.
TEST_F(AutoplayerTest, AnswersTheOfflineRewardAndTheAdPanels) {
  BootWorld();
  WarehouseMgr& warehouses = World().GetWarehouseMgr();
  if (!warehouses.WarehouseIsUnlock(MaterialType::Food)) warehouses.WarehouseUnlock(MaterialType::Food);
  int food = warehouses.GetMaterialCount(MaterialType::Food);
  AdsWindow::OpenOfflineWindow(600);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen(AdsWindow::kTypeName));
  EXPECT_TRUE(PlayUntil(2, [] { return !WindowMgr::Instance().IsOpen(AdsWindow::kTypeName); }, "the reward taken"));
  EXPECT_GE(warehouses.GetMaterialCount(MaterialType::Food), food + 2 * warehouses.GetMaterialMaxCount(MaterialType::Food));
  EXPECT_EQ(AdService::Instance().GetStats().rewardedShown, 0) << "no ad without offers taken";

  AdsWindow::OpenWindow(ADRewardType::Boost, nullptr);
  EXPECT_TRUE(PlayUntil(2, [] { return !WindowMgr::Instance().IsOpen(AdsWindow::kTypeName); }, "the panel closed"));

  player.SetTakeOffers(true);
  bool boosted = false;
  AdsWindow::OpenWindow(ADRewardType::Boost, [&] { boosted = true; });
  EXPECT_TRUE(PlayUntil(10, [&] { return boosted; }, "the boost watched"));
  EXPECT_EQ(AdService::Instance().GetStats().rewardedEarned, 1);
}

// The HUD closed with nothing the autoplayer may press: after 120 s the run counts as stalled.
// The end screen is the player's to leave, unless the autoplayer was asked to restart.
TEST_F(AutoplayerTest, CountsAStallWhileTheGameWaitsOnThePlayer) {
  BootWorld();
  PlayFor(1);
  EXPECT_EQ(player.StalledSince(GameSeconds()), 0);
  WindowMgr::Instance().CloseWindow("MainWindow");
  PlayFor(Autoplayer::kStallLimit + 1);
  EXPECT_GE(player.StalledSince(GameSeconds()), Autoplayer::kStallLimit);

  WindowMgr::Instance().OpenWindow("GameOverWindow");
  PlayFor(1);
  EXPECT_EQ(player.StalledSince(GameSeconds()), 0);
}

}  // namespace
}  // namespace islet::app

/*
 * Follows WorldMgr through the life of a world: loading, handling messages, dropping the world and
 * moving on to the next cycle. The tests check what happens to messages when no world is there, in
 * which order a completion is handled, and that everything also runs without a view port.
 */
#include <gtest/gtest.h>

#include "game/model/store/LocalSave.h"
#include "game/model/store/SaveKeys.h"
#include "support/StoredProgress.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

class WorldMgrTest : public WorldFixture {};

TEST_F(WorldMgrTest, MessagesWithoutAWorldAreIgnored) {
  Load();
  Send::SendMsg(SendType::ClearWorld);
  Send::SendMsg(SendType::ClearWorld);  // twice: nothing left to drop
  EXPECT_EQ(WorldMgr::Instance().CurWorldInfo(), nullptr);
  LogCapture log;
  // The cast gives the argument the type TaskInfo*; a bare nullptr would be passed as
  // std::nullptr_t.
  Send::SendMsg(SendType::CurTaskChange, MakeObjs(static_cast<TaskInfo*>(nullptr)));
  Send::SendMsg(SendType::RefreshTask);
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(1));
  Send::SendMsg(SendType::UnlockWarehouse, MakeObjs(MaterialType::Wood));
  Send::SendMsg(SendType::AddWarehouseMaterial, MakeObjs(MaterialType::Wood, 3));
  Send::SendMsg(SendType::ShowNewCharacter);
  WorldMgr::Instance().m_Update();
  // Six messages and one update give five warnings, so not every one of these calls warns.
  EXPECT_EQ(log.Count(LogLevel::Warning), 5);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_FALSE(LocalSave::GetBool(AreaKey(1, SaveKeys::Unlock)));
}

TEST_F(WorldMgrTest, ALaterListenerSeesTheCompletionAlreadyHandled) {
  Load();
  TaskInfo& boat = Task("Boat");
  boat.SwitchState(TaskState::Doing);
  Tasks().AddScheduleTask(&boat);
  // The three start values differ from the expected ones, so the test also fails if the probe
  // never runs.
  int progressSeen = -2;
  bool stillScheduled = true;
  TaskState benchSeen = TaskState::Upgrading;
  auto probe = BroadcastCallBack::Make(this, 1, [&](const Objs&) {
    progressSeen = Tasks().CreateProgressIndex();
    stillScheduled = !Tasks().ScheduleList().empty();
    benchSeen = Task("Workbench").State();
  });
  // Registered after Load(), behind the world's own handling, whose results the probe reads.
  Send::RegisterMsg(SendType::TaskComplete, probe);
  LocalSave::SetInt(TaskKey(101, SaveKeys::TaskLevel), 1);  // lets the refresh open the workbench
  // The level was written to the store only; SetData() makes the loaded tent take it over before
  // the boat's completion refreshes the tasks.
  Task("tent").SetData(WorldMgr::Instance().CurWorldInfo());
  Complete(boat);
  // The probe captures locals by reference, so it has to leave the bus before they go out of
  // scope.
  Send::UnregisterMsg(SendType::TaskComplete, probe);
  EXPECT_EQ(progressSeen, 1);
  EXPECT_FALSE(stillScheduled);
  EXPECT_EQ(benchSeen, TaskState::Unclaim);
}

TEST_F(WorldMgrTest, NextCycleStartsAFreshWorldUnderTheNextPrefix) {
  Load();
  Complete(Task("tent"));
  Send::SendMsg(SendType::ToNextWorld);
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->GetSaveBaseKey(), "World1");
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::CurSelectWorld), 1);
  // The tent's level 1 stays under World0, and the new prefix has none stored.
  EXPECT_EQ(Task("tent").Level(), 0);
}

// The rules need no scene: without the port of one, a world loads, runs, completes its tasks
// and moves on to the next cycle, and nothing asks for a node or a view.
TEST_F(WorldMgrTest, WithoutASceneTheWorldRunsOnItsOwn) {
  WorldMgr& worlds = WorldMgr::Instance();
  worlds.SetViewPort(nullptr);
  // Opened before Load(), so warnings from loading count as well.
  LogCapture log;
  Load();
  // Asks for cycle 0 again while its world is already loaded; this too must log nothing.
  worlds.LoadWorld(0);
  EXPECT_EQ(WorldViewHost::CurWorldNode(), nullptr);
  EXPECT_EQ(WorldViewHost::CurWorldView(), nullptr);
  worlds.m_Update();
  Complete(Task("tent"));
  EXPECT_EQ(Task("tent").Level(), 1);
  Send::SendMsg(SendType::ToNextWorld);
  ASSERT_NE(worlds.CurWorldInfo(), nullptr);
  EXPECT_EQ(worlds.CurWorldInfo()->GetSaveBaseKey(), "World1");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace islet::test

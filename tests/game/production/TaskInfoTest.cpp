/*
 * Exercises the life of a single task: claim, deliveries, timed making, completion, and what is
 * kept in the store. Several tests prepare progress by writing store keys before Load, and then
 * move the task on by direct calls and by Advance, which passes game time. Results are read from
 * the task's state and level, from the stored values and, where order matters, from recorded
 * messages. Tasks share one world with its schedule, warehouses and timers, so a step on one task
 * can open another or change how long it takes.
 */
#include <gtest/gtest.h>

#include "game/model/store/LocalSave.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/AreaInfo.h"
#include "support/StoredProgress.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

class TaskInfoTest : public WorldFixture {};

TEST_F(TaskInfoTest, ClaimDeliverMakeCompleteRunsInOrder) {
  Load();
  TaskInfo& tent = Task("tent");
  ASSERT_EQ(tent.State(), TaskState::Unclaim);
  // The recorder starts after Load, so messages sent while loading stay out of the list compared
  // below. It notes just the types named here; a new type in the chain has to be added both here
  // and to the expected lines.
  BusRecorder bus({SendType::CurTaskChange, SendType::StartMaking, SendType::RefreshBuildUI, SendType::UnlockWarehouse,
                   SendType::ShowLevelUpButton, SendType::CreateCharacter, SendType::TaskComplete,
                   SendType::RefreshResidueMaterial, SendType::RefreshScheduleView});

  ASSERT_EQ(Tasks().ClaimTask(&tent), ClaimResult::Claimed);
  EXPECT_EQ(Tasks().CurTask(), &tent);
  // The claim reaches the store at once, without a separate save.
  EXPECT_EQ(LocalSave::GetString(TaskKey(101, SaveKeys::TaskState)), "Doing");

  // The tent needs 6 wood, so 4 leave 2 and the task stays in Doing.
  tent.GetMaterial(MaterialType::Wood, 4);
  EXPECT_EQ(*tent.CurNeedMaterialDic().Find(MaterialType::Wood), 2);
  EXPECT_EQ(tent.State(), TaskState::Doing);
  tent.GetMaterial(MaterialType::Wood, 5);  // 3 too many: lost
  EXPECT_EQ(*tent.CurNeedMaterialDic().Find(MaterialType::Wood), 0);
  // The delivery that brings the last need to zero starts the making by itself; no further call is
  // needed.
  ASSERT_EQ(tent.State(), TaskState::Making);
  EXPECT_FLOAT_EQ(tent.MakeTime(), 5.0f);

  // 4.9 of 5 seconds gives a progress of 0.98, still short of completion; the next 0.2 seconds
  // cross the end.
  Advance(4.9);
  EXPECT_EQ(tent.State(), TaskState::Making);
  EXPECT_GT(tent.GetMakingProgress(), 0.9f);
  Advance(0.2);
  EXPECT_EQ(tent.State(), TaskState::Complete);
  EXPECT_EQ(tent.Level(), 1);
  EXPECT_TRUE(tent.IsComplete());
  EXPECT_EQ(LocalSave::GetInt(TaskKey(101, SaveKeys::TaskLevel)), 1);
  EXPECT_TRUE(LocalSave::GetBool(TaskKey(101, SaveKeys::Complete)));
  EXPECT_EQ(LocalSave::GetString(TaskKey(101, SaveKeys::TaskState)), "Complete");

  // Claim, deliveries, the tent's effects, then the world manager's completion steps (it is
  // the first listener of TaskComplete, so its messages come before this recorder's).
  std::vector<std::string> expected = {
      "CurTaskChange:101",  "RefreshScheduleView",   "RefreshBuildUI:101", "StartMaking:101",
      "RefreshBuildUI:101", "UnlockWarehouse",       "ShowLevelUpButton",  "CreateCharacter",
      "RefreshResidueMaterial", "CurTaskChange:none", "RefreshScheduleView", "TaskComplete:101"};
  // The comparison covers order as well as content, so moving a broadcast within the completion
  // fails here even if the final state is the same.
  EXPECT_EQ(bus.lines, expected);

  // The Food warehouse exists with the level-1 limit; worker 1 waits to be rescued; the
  // workbench (which needs tent 1) became available.
  EXPECT_TRUE(Warehouses().WarehouseIsUnlock(MaterialType::Food));
  EXPECT_EQ(Warehouses().GetMaterialMaxCount(MaterialType::Food), 40);
  EXPECT_EQ(WorldMgr::Instance().CurWorldInfo()->CharacterInfoList()[1]->ActiveState(),
            CharacterActiveState::WaitRescued);
  // The workbench was refreshed as part of the completion; the test sends no refresh of its own.
  EXPECT_EQ(Task("Workbench").State(), TaskState::Unclaim);
  EXPECT_EQ(Tasks().CurTask(), nullptr);
}

// The world's timers run only while some task is making: a task read again from the store
// midway (back to Doing) and made again finishes, and so does the next task made after it.
TEST_F(TaskInfoTest, MakingTimersRunAfterAReadAgainAndForTheNextTask) {
  Load();
  TaskInfo& tent = Task("tent");
  ASSERT_EQ(Tasks().ClaimTask(&tent), ClaimResult::Claimed);
  tent.GetMaterial(MaterialType::Wood, 6);
  ASSERT_EQ(tent.State(), TaskState::Making);
  Advance(1);
  // SetData reads the task from the store again. The making is dropped and the task comes back as
  // Doing, with its materials to be delivered anew.
  tent.SetData(WorldMgr::Instance().CurWorldInfo());
  ASSERT_EQ(tent.State(), TaskState::Doing);
  // Six seconds is more than the full making time of 5, so a timer left over from the dropped
  // making would have completed the task here.
  Advance(6);
  EXPECT_EQ(tent.State(), TaskState::Doing) << "no timer without making";
  tent.GetMaterial(MaterialType::Wood, 6);
  ASSERT_EQ(tent.State(), TaskState::Making);
  Advance(5.1);
  EXPECT_EQ(tent.State(), TaskState::Complete);

  TaskInfo& bench = Task("Workbench");
  ASSERT_EQ(Tasks().ClaimTask(&bench), ClaimResult::Claimed);
  // Handing in the remaining need of each kind brings the last one to zero, which starts the
  // making without naming the materials here.
  for (auto& [type, need] : bench.CurNeedMaterialDic()) bench.GetMaterial(type, need);
  ASSERT_EQ(bench.State(), TaskState::Making);
  Advance(5.1);
  EXPECT_EQ(bench.State(), TaskState::Complete);
}

TEST_F(TaskInfoTest, PreconditionsRecordTheFirstUnmetCondition) {
  // Stored levels set up the cases; RefreshAllTask runs at load.
  LocalSave::SetInt(TaskKey(102, SaveKeys::TaskLevel), 1);   // Workbench built
  LocalSave::SetInt(TaskKey(103, SaveKeys::TaskLevel), 1);   // Axe 1
  // The axe gets a stored state as well as a level, because its case below expects Complete, while
  // the workbench needs just its level to satisfy conditions.
  LocalSave::SetString(TaskKey(103, SaveKeys::TaskState), "Complete");
  Load();
  struct Case {
    const char* name;
    bool canUpgrade;
    TaskState state;
    int conditionId;
    int conditionLevel;
  } cases[] = {
      {"tent", true, TaskState::Unclaim, 0, 0},              // [None], and 101 starts available
      {"Pickaxe", true, TaskState::Unclaim, 0, 0},           // [102-1+103-1], both met
      {"Stone warehouse", false, TaskState::None, 0, 2},     // [Land-1]: area 1 locked
      {"Timber warehouse", true, TaskState::Unclaim, 0, 0},  // [103-1]
      {"Shovel", false, TaskState::None, 104, 1},            // [102-1+104-1+105-1]: 104 first unmet
      {"Axe", false, TaskState::Complete, 104, 1},           // level 1 group [104-1]
      {"Boat", false, TaskState::None, 0, 4},                // [Land-3]
      {"Speed", false, TaskState::None, 0, 0},               // upgrades are never claimable
  };
  // For a land condition the recorded task id is 0 and the recorded level is the area number plus
  // one: [Land-1] gives 2 and [Land-3] gives 4. With several conditions the first unmet one is
  // kept, so the shovel reports 104 and not 105. The condition is compared just for tasks that
  // cannot be upgraded.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskInfo& t = Task(c.name);
    EXPECT_EQ(t.CanUpgrade(), c.canUpgrade);
    EXPECT_EQ(t.State(), c.state);
    if (!c.canUpgrade) {
      EXPECT_EQ(t.ConditionTaskID(), c.conditionId);
      EXPECT_EQ(t.ConditionTargetLevel(), c.conditionLevel);
    }
  }
  // Area 1 rises: its land condition is met at the next refresh.
  WorldMgr::Instance().CurWorldInfo()->GetAreaInfo(1)->Unlock();
  // Unlocking the area is followed by an explicit refresh, since a task's availability is worked
  // out when tasks are refreshed.
  Send::SendMsg(SendType::RefreshTask);
  EXPECT_EQ(Task("Stone warehouse").State(), TaskState::Unclaim);
}

TEST_F(TaskInfoTest, MakeTimeFollowsConstructionLevel) {
  // A stored level past the maximum (11) reads as the maximum.
  const std::pair<int, float> cases[] = {{1, 5.0f}, {2, 4.7f}, {3, 4.4f}, {11, 2.3f}, {16, 2.3f}, {20, 2.3f}};
  Load();
  TaskInfo& construction = Task("Construction time");
  TaskInfo& bench = Task("Workbench");
  // The first two steps take off 0.3 seconds each, 5.0 to 4.7 to 4.4, and levels 11, 16 and 20
  // share 2.3.
  for (auto [level, seconds] : cases) {
    LocalSave::SetInt(construction.GetSaveKey(TaskInfo::LEVEL), level);
    // Writing the store does not change the loaded task, so it has to read its data again before
    // the new level counts.
    construction.SetData(WorldMgr::Instance().CurWorldInfo());
    // The making time is set when making starts, so the bench is put into Making again for each
    // level.
    bench.SetMaking();
    EXPECT_NEAR(bench.MakeTime(), seconds, 1e-5f) << "level " << level;
  }
}

TEST_F(TaskInfoTest, LoadRestoresStatesAndRebuildsTheScheduleInTableOrder) {
  // The axe is stored before the workbench on purpose: the schedule below still has the workbench
  // first, so the order cannot come from the order of writing.
  LocalSave::SetString(TaskKey(103, SaveKeys::TaskState), "Making");
  LocalSave::SetString(TaskKey(102, SaveKeys::TaskState), "Doing");
  // A state name that cannot be read is logged as an error, and the task is left at None instead
  // of stopping the load.
  LocalSave::SetString(TaskKey(104, SaveKeys::TaskState), "Bogus");
  LocalSave::SetInt(TaskKey(101, SaveKeys::TaskLevel), 1);
  LocalSave::SetBool(TaskKey(101, SaveKeys::Complete), true);
  LocalSave::SetString(TaskKey(101, SaveKeys::TaskState), "Complete");
  // The capture has to exist before Load, because the unreadable state is reported during loading.
  LogCapture log;
  Load();
  TaskInfo& axe = Task("Axe");
  // A stored Making comes back as Doing: neither the making time spent nor the delivered materials
  // are restored.
  EXPECT_EQ(axe.State(), TaskState::Doing);
  EXPECT_EQ(*axe.CurNeedMaterialDic().Find(MaterialType::Wood), 4);  // the full need again
  ASSERT_EQ(Tasks().ScheduleList().size(), 2u);
  EXPECT_EQ(Tasks().ScheduleList()[0], &Task("Workbench"));
  EXPECT_EQ(Tasks().ScheduleList()[1], &axe);
  EXPECT_EQ(Tasks().CurTask(), &Task("Workbench"));
  EXPECT_EQ(Task("Timber warehouse").State(), TaskState::None);
  EXPECT_TRUE(log.Contains(LogLevel::Error, TaskKey(104, SaveKeys::TaskState)));
  TaskInfo& tent = Task("tent");
  EXPECT_EQ(tent.Level(), 1);
  EXPECT_TRUE(tent.IsComplete());
  EXPECT_EQ(tent.State(), TaskState::Complete);
}

TEST_F(TaskInfoTest, FreshTentIsUnclaimedOnlyInMemory) {
  Load();
  EXPECT_EQ(Task("tent").State(), TaskState::Unclaim);
  // The state is worked out at load and not written back, so an absent key stands for a task that
  // has not been claimed.
  EXPECT_FALSE(LocalSave::HasKey(TaskKey(101, SaveKeys::TaskState)));
}

TEST_F(TaskInfoTest, StateChangedByACompletionListenerIsNotOverwritten) {
  Load();
  TaskInfo& tent = Task("tent");
  // A player claiming the next level from inside the completion (the autoplayer, a window).
  int reclaimed = 0;
  auto reclaim = BroadcastCallBack::Make(this, 1, [&](const Objs&) {
    // The counter lets just the first completion reclaim the task; later calls of the listener do
    // nothing.
    if (!reclaimed++) tent.SwitchState(TaskState::Doing);
  });
  Send::RegisterMsg(SendType::TaskComplete, reclaim);
  Complete(tent);
  // The callback captures local variables by reference, so it has to be unregistered before the
  // test returns.
  Send::UnregisterMsg(SendType::TaskComplete, reclaim);
  // Complete must be set and stored before the broadcast. If it were written afterwards, it would
  // replace the Doing set by the listener, in memory and in the store.
  EXPECT_EQ(tent.State(), TaskState::Doing);
  EXPECT_EQ(LocalSave::GetString(TaskKey(101, SaveKeys::TaskState)), "Doing");
}

TEST_F(TaskInfoTest, NameKeyedEffects) {
  Load();
  WorldInfo& world = *WorldMgr::Instance().CurWorldInfo();
  BusRecorder bus({SendType::UnlockWarehouse, SendType::CheckGuide, SendType::RefreshCharacterSpeed,
                   SendType::RefreshWarehouseText});

  // A warehouse unlocks at its first completion only; every level raises its limit.
  TaskInfo& timber = Task("Timber warehouse");
  Complete(timber);
  EXPECT_EQ(bus.Count("UnlockWarehouse"), 1);
  EXPECT_EQ(Warehouses().GetMaterialMaxCount(MaterialType::Wood), 30);
  // The second completion raises the limit by 20, from 30 to 50, without another unlock message.
  Complete(timber);
  EXPECT_EQ(bus.Count("UnlockWarehouse"), 1);
  EXPECT_EQ(Warehouses().GetMaterialMaxCount(MaterialType::Wood), 50);

  // Upgrades bought with Food.
  Task("Speed").Upgrade();
  EXPECT_EQ(bus.Count("RefreshCharacterSpeed"), 1);
  CharacterInfo& worker = *world.CharacterInfoList()[0];
  // The backpack takes its capacity when its data is set. The upgrade below then raises it from 4
  // to 6 without a second SetData.
  worker.Backpack().SetData(&worker);
  EXPECT_EQ(worker.Backpack().MaxHeavy(), 4);
  Task("Backpack").Upgrade();
  EXPECT_EQ(worker.Backpack().MaxHeavy(), 6);

  Complete(Task("Shovel"));
  EXPECT_EQ(bus.Count("CheckGuide"), 1);
}

TEST_F(TaskInfoTest, BoatReportsEachStageAndStopsAtItsLastLevel) {
  // The boat starts at level 3, so the two completions report stages 4 and 5, and 5 is its last
  // level.
  LocalSave::SetInt(TaskKey(100, SaveKeys::TaskLevel), 3);
  Load();
  TaskInfo& boat = Task("Boat");
  Complete(boat);
  Complete(boat);
  auto events = AnalyticsEvents();
  ASSERT_EQ(events.size(), 2u);
  // The event carries the level reached, not the one left. JSON objects compare by content, so the
  // order of the keys does not matter.
  EXPECT_EQ(events[0], nlohmann::json({{"src", "game"}, {"event", "BoatComplete"}, {"values", {4}}}));
  EXPECT_EQ(events[1], nlohmann::json({{"src", "game"}, {"event", "BoatComplete"}, {"values", {5}}}));
  EXPECT_EQ(boat.Level(), 5);
  EXPECT_TRUE(boat.IsMax());
  boat.RefreshTask();
  EXPECT_FALSE(boat.CanUpgrade());
  // The last stage's cost stays on show.
  EXPECT_EQ(*boat.MaxNeedMaterialDic().Find(MaterialType::Wood), 30);
  // At the last level an upgrade changes nothing, so the level cannot run past the end of the
  // table.
  boat.Upgrade();
  EXPECT_EQ(boat.Level(), 5);
}

TEST_F(TaskInfoTest, BoostFinishesTheLevelAtOnce) {
  Load();
  TaskInfo& tent = Task("tent");
  ASSERT_EQ(Tasks().ClaimTask(&tent), ClaimResult::Claimed);
  // The boost needs no deliveries and no waiting: it completes the claimed level in one call and
  // takes the task off the schedule.
  tent.AD_BoostComplete();
  EXPECT_EQ(tent.Level(), 1);
  EXPECT_EQ(tent.State(), TaskState::Complete);
  EXPECT_EQ(Tasks().CurTask(), nullptr);
  tent.AD_BoostComplete();  // not claimed: ignored
  EXPECT_EQ(tent.Level(), 1);
}

}  // namespace
}  // namespace islet::test

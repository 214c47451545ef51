/*
 * Covers the task manager: claiming into a schedule of two slots, the progression through the
 * create tasks, lookups by name, and the handling of bad preconditions. Stored levels and states
 * are written before Load, which builds the tasks and refreshes what is available. The claim tests
 * then follow how a claim or completion changes the schedule and which messages it sends. The last
 * fixture adds faulty table rows to show that they are logged and leave their tasks unavailable.
 */
#include <gtest/gtest.h>

#include "game/model/store/LocalSave.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/world/AreaInfo.h"
#include "support/StoredProgress.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

class TaskMgrTest : public WorldFixture {};

TEST_F(TaskMgrTest, ClaimsFillTheTwoSlotsOnce) {
  // With 101 and 102 built the axe is open to claim, as the assertion below confirms.
  for (int id : {101, 102}) {
    StoreTaskLevel(id, 1);
    StoreTaskState(id, TaskState::Complete);
  }
  // Area 1 has to be open for the stone warehouse. It is then claimable in itself, and its refusal
  // further down comes from the full schedule.
  LocalSave::SetBool(AreaKey(1, SaveKeys::Unlock), true);
  Load();
  TaskInfo& axe = Task("Axe");
  TaskInfo& farm = Task("Farm");
  ASSERT_EQ(axe.State(), TaskState::Unclaim);
  BusRecorder bus({SendType::CurTaskChange, SendType::RefreshScheduleView});

  // The first claim also makes the axe the current task, hence the CurTaskChange before the
  // schedule refresh.
  EXPECT_EQ(Tasks().ClaimTask(&axe), ClaimResult::Claimed);
  EXPECT_EQ(bus.lines, (std::vector<std::string>{"CurTaskChange:103", "RefreshScheduleView"}));
  // Claimed twice: refused, the schedule keeps one entry.
  EXPECT_EQ(Tasks().ClaimTask(&axe, true), ClaimResult::NotClaimable);
  // Adding directly skips the checks made by a claim, so the schedule has to keep duplicates out
  // itself.
  Tasks().AddScheduleTask(&axe);
  EXPECT_EQ(Tasks().ScheduleList().size(), 1u);
  // Neither a task not yet available nor an upgrade can be claimed.
  EXPECT_EQ(Tasks().ClaimTask(&Task("Pickaxe"), true), ClaimResult::NotClaimable);
  EXPECT_EQ(Tasks().ClaimTask(&Task("Speed"), true), ClaimResult::NotClaimable);

  // The second slot needs the offer; once granted only the schedule view is told.
  EXPECT_EQ(Tasks().ClaimTask(&farm), ClaimResult::NeedsScheduleSlot);
  // A refusal leaves the task untouched, so the same claim can be repeated once the slot is
  // granted.
  EXPECT_EQ(farm.State(), TaskState::Unclaim);
  bus.lines.clear();
  // The second argument says that the extra slot has been granted. It does not override the state
  // check, as the refusals above show.
  EXPECT_EQ(Tasks().ClaimTask(&farm, true), ClaimResult::Claimed);
  EXPECT_EQ(bus.lines, (std::vector<std::string>{"RefreshScheduleView"}));
  // The farm waits in the second slot and the axe stays current, which is why no CurTaskChange was
  // sent.
  EXPECT_EQ(Tasks().CurTask(), &axe);
  EXPECT_EQ(Tasks().ClaimTask(&Task("Stone warehouse"), true), ClaimResult::ScheduleFull);
  EXPECT_EQ(std::string(TaskMgr::SCHEDULE_FULL_TIP), "任务列表已满!");

  // The current task completes: the waiting one becomes current in the same step.
  bus.lines.clear();
  // Removing the axe and promoting the farm give one CurTaskChange, straight to 108, with no step
  // through an empty current task.
  Complete(axe);
  EXPECT_EQ(Tasks().CurTask(), &farm);
  EXPECT_EQ(bus.lines, (std::vector<std::string>{"CurTaskChange:108", "RefreshScheduleView"}));
  Tasks().RemoveTaskFromSchedule(&axe);  // absent: silent
  EXPECT_EQ(bus.lines.size(), 2u);
}

TEST_F(TaskMgrTest, ProgressionAdvancesOnlyOnItsOwnTask) {
  Load();
  struct Case {
    int storedIndex;
    const char* completed;
    int expected;
  } cases[] = {
      {0, "Boat", 1},               // TaskId 100 = index 0 + 100
      {0, "tent", 0},               // 101 is not the progression's task
      {1, "tent", 2},
      {11, "Forging factory", -1},  // the last create task ends the progression
      {-1, "Boat", -1},
  };
  // The progression expects task id index + 100. At index 1 that is 101, so completing the tent
  // moves it to 2; index 11 means 111, the last one, and gives -1. An index of -1 stays as it is
  // whatever completes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed);
    LocalSave::SetInt(TaskMgrKey(SaveKeys::CreateProgress), c.storedIndex);
    // The world is cleared and loaded again so that the manager starts from the index just stored.
    Send::SendMsg(SendType::ClearWorld);
    Load();
    Complete(Task(c.completed));
    EXPECT_EQ(Tasks().CreateProgressIndex(), c.expected);
    EXPECT_EQ(LocalSave::GetInt(TaskMgrKey(SaveKeys::CreateProgress), 0), c.expected);
  }
  // The last case leaves the index at -1, for which there is no current create task.
  EXPECT_EQ(Tasks().GetCurCreateTask(), nullptr);
}

TEST_F(TaskMgrTest, NamedLookupsResolveOnTheShippedTable) {
  Load();
  TaskMgr& m = Tasks();
  const std::pair<TaskInfo*, const char*> lookups[] = {
      {m.GetAxeInfo(), "Axe"},
      {m.GetFarmInfo(), "Farm"},
      {m.GetShovelInfo(), "Shovel"},
      {m.GetPickaxeInfo(), "Pickaxe"},
      {m.GetBackpackInfo(), "Backpack"},
      {m.GetFishingRodInfo(), "fishing rod"},
      {m.GetSpeedInfo(), "Speed"},
      {m.GetFellInfo(), "Felling time"},
      {m.GetDigInfo(), "Digging time"},
      {m.GetFishInfo(), "Fishing time"},
      {m.GetConstructionInfo(), "Construction time"},
      {m.GetHeatInfo(), "Duration of heat"},
      {m.GetWoodWarehouseInfo(), "Timber warehouse"},
      {m.GetStoneWarehouseInfo(), "Stone warehouse"},
      {m.GetFoodWarehouseInfo(), "tent"},
      {m.GetCopperWarehouseInfo(), "ore warehouse"},
      {m.GetForgingInfo(), "Forging factory"},
  };
  for (auto [task, name] : lookups) {
    ASSERT_NE(task, nullptr) << name;
    EXPECT_EQ(task->Name(), name);
  }
  // The tent serves as the food warehouse, so both ways of asking must give the same task. Steel
  // has no warehouse task.
  EXPECT_EQ(m.GetWarehouseInfo(MaterialType::Food), m.GetFoodWarehouseInfo());
  EXPECT_EQ(m.GetWarehouseInfo(MaterialType::Steel), nullptr);
  EXPECT_EQ(m.GetTaskInfo("Fishing Rod"), nullptr);  // names are exact
  // The 12 create tasks have ids 100 to 111, which fits the progression ending at index 11.
  EXPECT_EQ(m.CreateTaskCount(), 12);
  EXPECT_EQ(m.LevelUpTaskCount(), 7);
  EXPECT_TRUE(m.HasUnclaimTask());
  Complete(Task("tent"));
  Complete(Task("Workbench"));
  // Nothing else is open until the axe is built; upgrades never count.
  Task("Axe").SwitchState(TaskState::Doing);
  // The axe counts as taken once it is in Doing, and an upgrade such as Speed stays at None, so
  // neither is found here.
  EXPECT_FALSE(m.HasUnclaimTask());
}

// Appends four rows whose preconditions cannot be used: a task that does not exist, an area that
// does not exist, text that cannot be parsed, and too few groups for the levels.
class BadPreconditionTest : public WorldFixture {
  std::string ExtraTaskRows() const override {
    return "120\tCreateTask\tGhost\tFalse\t1\t0\t0\t0\t0\t[999-1]\tnames a missing task\n"
           "121\tCreateTask\tNowhere\tFalse\t1\t0\t0\t0\t0\t[Land-9]\tnames a missing area\n"
           "122\tCreateTask\tGarbled\tFalse\t1\t0\t0\t0\t0\t[Land-x+abc]\tunparsable\n"
           "123\tCreateTask\tShort\tFalse\t1;1\t0;0\t0;0\t0;0\t0;0\t[None]\tone group for two levels\n";
  }
};

TEST_F(BadPreconditionTest, IsLoggedOnceAndLeavesTheTaskUnavailable) {
  // At level 1 the task needs its second precondition group, and the row has just one. At level 0
  // the valid [None] group would apply and the task would be available.
  LocalSave::SetInt(TaskKey(123, SaveKeys::TaskLevel), 1);
  LogCapture log;
  Load();
  for (const char* name : {"Ghost", "Nowhere", "Garbled", "Short"}) {
    EXPECT_EQ(Task(name).State(), TaskState::None) << name;
    EXPECT_FALSE(Task(name).CanUpgrade()) << name;
  }
  // The missing id is still recorded as the unmet condition, so code reading it has to cope with
  // an id that finds no task.
  EXPECT_EQ(Task("Ghost").ConditionTaskID(), 999);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing task 999"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Land-9\" names an area"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Land-x\""));
  // Both halves of the garbled condition are reported, so the first failure does not end the
  // parsing.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"abc\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "1 precondition groups for 2 levels"));
  int errors = log.Count(LogLevel::Error);
  // Refreshing runs often, so the errors must not be logged again; the count has to stay the same.
  Tasks().RefreshAllTask();
  EXPECT_EQ(log.Count(LogLevel::Error), errors);
}

}  // namespace
}  // namespace islet::test

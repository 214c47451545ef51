#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/production/TaskInfo.h"

namespace islet {

class WorldInfo;

// What a claim attempt came to. The build window shows the tip for ScheduleFull and opens the
// schedule offer for NeedsScheduleSlot, claiming again with the slot granted when it succeeds.
enum class ClaimResult { Claimed, ScheduleFull, NeedsScheduleSlot, NotClaimable };

// Owns every task of one world, in table order, and the schedule: the claimed tasks (at most
// SCHEDULE_MAX), whose first entry is the current task all workers serve. It runs the making
// timers each frame, keeps the create progression (stored) and answers the named lookups of
// the tasks whose levels are game parameters. Owned by WorldInfo.
class TaskMgr {
 public:
  static constexpr int SCHEDULE_MAX = 2;
  static constexpr const char* CREATE_PROGRESS = "CreateProgress";
  static constexpr const char* SCHEDULE_FULL_TIP = "任务列表已满!";

  // Creates one task per row of the task table and reads the progression of `worldInfo`.
  explicit TaskMgr(WorldInfo* worldInfo);
  ~TaskMgr();
  TaskMgr(const TaskMgr&) = delete;
  TaskMgr& operator=(const TaskMgr&) = delete;

  void InitTask();
  // Loads every task (Doing ones enter the schedule in table order), then refreshes them.
  void SetData();
  void RefreshAllTask();
  // The first task with that id / exactly that name; null when there is none.
  TaskInfo* GetTaskInfo(int taskId) const;
  TaskInfo* GetTaskInfo(std::string_view name) const;
  // The task at the progression index; null once the progression is over.
  TaskInfo* GetCurCreateTask() const;
  // index + 1 while below the number of create tasks, else -1; stored.
  void NextCreateProgress();
  bool HasUnclaimTask() const;

  // A create task the player may claim now: available, or complete with a next level open.
  static bool IsClaimable(const TaskInfo& task);
  // Claims `task` for the schedule (Doing, then GetNewTask). A second slot needs
  // `scheduleSlotGranted`; a full schedule or a task that cannot be claimed changes nothing.
  ClaimResult ClaimTask(TaskInfo* task, bool scheduleSlotGranted = false);
  // Appends the task (one already scheduled is ignored), makes the first entry current and
  // posts RefreshScheduleView.
  void AddScheduleTask(TaskInfo* task);
  // Removes the task if scheduled; the next entry (or none) becomes current. Silent otherwise.
  void RemoveTaskFromSchedule(TaskInfo* task);
  // Posts CurTaskChange when the current task changes.
  void CurTaskChange(TaskInfo* task);
  // Making timers of the tasks in Making, in list order; no scan while none is.
  void m_Update();
  // A task of this world entered (+1) or left (-1) Making.
  void MakingChanged(int delta) { makingCount += delta; }
  void SetFillLandTask(bool isFilling) { isInFillIsland = isFilling; }

  // Named lookups, cached on first success; a miss is logged once and retried next time.
  TaskInfo* GetAxeInfo() { return Named(kAxe); }
  TaskInfo* GetFarmInfo() { return Named(kFarm); }
  TaskInfo* GetShovelInfo() { return Named(kShovel); }
  TaskInfo* GetPickaxeInfo() { return Named(kPickaxe); }
  TaskInfo* GetBackpackInfo() { return Named(kBackpack); }
  TaskInfo* GetFishingRodInfo() { return Named(kFishingRod); }
  TaskInfo* GetSpeedInfo() { return Named(kSpeed); }
  TaskInfo* GetFellInfo() { return Named(kFell); }
  TaskInfo* GetDigInfo() { return Named(kDig); }
  TaskInfo* GetFishInfo() { return Named(kFish); }
  TaskInfo* GetConstructionInfo() { return Named(kConstruction); }
  TaskInfo* GetHeatInfo() { return Named(kHeat); }
  TaskInfo* GetWoodWarehouseInfo() { return Named(kWoodWarehouse); }
  TaskInfo* GetStoneWarehouseInfo() { return Named(kStoneWarehouse); }
  TaskInfo* GetFoodWarehouseInfo() { return Named(kFoodWarehouse); }
  TaskInfo* GetCopperWarehouseInfo() { return Named(kCopperWarehouse); }
  TaskInfo* GetForgingInfo() { return Named(kForging); }
  // The warehouse task of a kind; null for Steel and None.
  TaskInfo* GetWarehouseInfo(MaterialType type);
  // The kind whose warehouse the task of that name builds; None for any other name.
  static MaterialType WarehouseMaterialOf(std::string_view taskName);
  // The level of a looked-up task, or 1 (the first level of an upgrade) when it is missing.
  static int LevelOf(const TaskInfo* task) { return task ? task->Level() : 1; }

  std::string GetBaseSaveKey() const;
  std::string GetSaveKey(std::string_view key) const;

  WorldInfo* GetWorldInfo() const { return worldInfo; }
  const std::vector<std::unique_ptr<TaskInfo>>& TaskInfoList() const { return taskInfoList; }
  TaskInfo* CurTask() const { return curTask; }
  bool IsInFillIsland() const { return isInFillIsland; }
  int CreateProgressIndex() const { return createProgressIndex; }
  const std::vector<TaskInfo*>& ScheduleList() const { return scheduleList; }
  int CreateTaskCount() const { return createTaskCount; }
  int LevelUpTaskCount() const { return levelUpTaskCount; }

 private:
  enum NamedTask {
    kAxe, kFarm, kShovel, kPickaxe, kBackpack, kFishingRod, kSpeed, kFell, kDig, kFish,
    kConstruction, kHeat, kWoodWarehouse, kStoneWarehouse, kFoodWarehouse, kCopperWarehouse, kForging,
    kNamedCount
  };
  static const std::array<const char*, kNamedCount> kNamedTaskNames;
  TaskInfo* Named(NamedTask which) {
    TaskInfo* t = namedCache[which];
    return t ? t : LookUpNamed(which);
  }
  TaskInfo* LookUpNamed(NamedTask which);

  WorldInfo* worldInfo;
  std::vector<std::unique_ptr<TaskInfo>> taskInfoList;
  TaskInfo* curTask = nullptr;
  // Tasks in Making: the list is scanned only while there are some. A task dropped while
  // making leaves the count high, which only costs the scan.
  int makingCount = 0;
  bool isInFillIsland = false;
  int createProgressIndex = 0;
  std::vector<TaskInfo*> scheduleList;
  int createTaskCount = 0;
  int levelUpTaskCount = 0;
  std::array<TaskInfo*, kNamedCount> namedCache{};
  std::array<bool, kNamedCount> namedMissReported{};
};

}  // namespace islet

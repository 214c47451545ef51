/*
 * Owns the tasks of one world, finds them by id or name, limits how many are worked on at once and
 * drives the timers of those being made. The constructor builds the tasks from the table; SetData
 * then loads their stored state and must run before they are used. Claiming moves a task to Doing,
 * the schedule holds the tasks in work, and its front is the current task, whose changes are
 * announced on the bus.
 */
#include "game/model/production/TaskMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

// Indexed by NamedTask, so the order must match that enum; a shifted entry would silently return
// another task. The spelling, including case, must equal the Name in the task table.
const std::array<const char*, TaskMgr::kNamedCount> TaskMgr::kNamedTaskNames = {
    "Axe",          "Farm",         "Shovel",       "Pickaxe",           "Backpack",
    "fishing rod",  "Speed",        "Felling time", "Digging time",      "Fishing time",
    "Construction time", "Duration of heat", "Timber warehouse", "Stone warehouse", "tent",
    "ore warehouse", "Forging factory",
};

TaskMgr::TaskMgr(WorldInfo* world) : worldInfo(world) {
  // Must come first: the number of create tasks bounds the stored index. With 5 of them the range
  // is -1 to 4.
  InitTask();
  // -1: every building is made.
  createProgressIndex = LocalSave::GetIntIn(GetSaveKey(CREATE_PROGRESS), 0, -1, std::max(-1, createTaskCount - 1));
}

TaskMgr::~TaskMgr() = default;

void TaskMgr::InitTask() {
  // Destroys the tasks that the schedule, the current task and the name cache point to, so this
  // belongs before any of those are filled.
  taskInfoList.clear();
  createTaskCount = 0;
  levelUpTaskCount = 0;
  for (auto& [id, row] : RefTask::cacheMap()) {
    taskInfoList.push_back(std::make_unique<TaskInfo>(row));
    if (row.TaskType == TaskType::CreateTask)
      ++createTaskCount;
    else
      ++levelUpTaskCount;
  }
}

void TaskMgr::SetData() {
  // All tasks load before any condition is evaluated, because conditions read other tasks' levels.
  // Tasks in Doing add themselves to the schedule during this loop, so they enter it in list
  // order, not in the order they were claimed.
  for (auto& task : taskInfoList) task->SetData(worldInfo);
  RefreshAllTask();
}

void TaskMgr::RefreshAllTask() {
  for (size_t i = 0; i < taskInfoList.size(); ++i) taskInfoList[i]->RefreshTask();
}

TaskInfo* TaskMgr::GetTaskInfo(int taskId) const {
  for (auto& task : taskInfoList)
    if (task->TaskId() == taskId) return task.get();
  return nullptr;
}

TaskInfo* TaskMgr::GetTaskInfo(std::string_view name) const {
  for (auto& task : taskInfoList)
    if (task->Name() == name) return task.get();
  return nullptr;
}

TaskInfo* TaskMgr::GetCurCreateTask() const {
  // The index is limited by the number of create tasks but addresses the whole list, so it relies
  // on create tasks standing first in the table.
  if (createProgressIndex < 0 || createProgressIndex >= static_cast<int>(taskInfoList.size())) return nullptr;
  return taskInfoList[static_cast<size_t>(createProgressIndex)].get();
}

void TaskMgr::NextCreateProgress() {
  if (createProgressIndex < 0) return;
  // With 3 create tasks the index goes 0, 1, 2 and then -1, where it stays.
  createProgressIndex = createProgressIndex + 1 < createTaskCount ? createProgressIndex + 1 : -1;
  LocalSave::SetInt(GetSaveKey(CREATE_PROGRESS), createProgressIndex);
}

bool TaskMgr::HasUnclaimTask() const {
  for (auto& task : taskInfoList)
    if (task->TaskType() == TaskType::CreateTask && task->State() == TaskState::Unclaim) return true;
  return false;
}

bool TaskMgr::IsClaimable(const TaskInfo& task) {
  if (task.TaskType() != TaskType::CreateTask) return false;
  // A finished building can be claimed again for its next level once that level's conditions are
  // met.
  return task.State() == TaskState::Unclaim ||
         (task.State() == TaskState::Complete && task.CanUpgrade() && !task.IsMax());
}

ClaimResult TaskMgr::ClaimTask(TaskInfo* task, bool scheduleSlotGranted) {
  if (!task || !IsClaimable(*task)) return ClaimResult::NotClaimable;
  // Tested before the slot question, so a caller is not asked for a slot when the schedule has no
  // room. The first task needs no grant; each further one does.
  if (static_cast<int>(scheduleList.size()) >= SCHEDULE_MAX) return ClaimResult::ScheduleFull;
  if (!scheduleList.empty() && !scheduleSlotGranted) return ClaimResult::NeedsScheduleSlot;
  task->SwitchState(TaskState::Doing);
  // The schedule is not changed here; the task enters it only through AddScheduleTask.
  Send::SendMsg(SendType::GetNewTask, MakeObjs(task));
  return ClaimResult::Claimed;
}

void TaskMgr::AddScheduleTask(TaskInfo* task) {
  if (!task) return;
  if (std::find(scheduleList.begin(), scheduleList.end(), task) != scheduleList.end()) {
    Log::Warning(fmt::format("task {0} is already scheduled", task->TaskId()));
    return;
  }
  scheduleList.push_back(task);
  // Adding behind an existing front leaves the current task as it is, and CurTaskChange then sends
  // nothing.
  CurTaskChange(scheduleList.front());
  Send::SendMsg(SendType::RefreshScheduleView);
}

void TaskMgr::RemoveTaskFromSchedule(TaskInfo* task) {
  auto it = std::find(scheduleList.begin(), scheduleList.end(), task);
  if (it == scheduleList.end()) return;
  scheduleList.erase(it);
  // Removing the last task makes the current one null, so listeners of CurTaskChange must expect
  // that.
  CurTaskChange(scheduleList.empty() ? nullptr : scheduleList.front());
  Send::SendMsg(SendType::RefreshScheduleView);
}

void TaskMgr::CurTaskChange(TaskInfo* task) {
  if (task == curTask) return;
  curTask = task;
  Send::SendMsg(SendType::CurTaskChange, MakeObjs(task));
}

void TaskMgr::m_Update() {
  // A missed entry into Making would stop its timer: debug builds (the tests) count them.
  assert(makingCount >= std::count_if(taskInfoList.begin(), taskInfoList.end(),
                                      [](const auto& t) { return t->State() == TaskState::Making; }));
  // Saves the scan in frames where nothing is being made. A count that is too high costs only the
  // scan, as each state is tested below.
  if (makingCount <= 0) return;
  for (size_t i = 0; i < taskInfoList.size(); ++i)
    if (taskInfoList[i]->State() == TaskState::Making) taskInfoList[i]->MakingUpdate();
}

// Only hits are cached. A missing name is searched again on each call but logged once, and the
// caller gets null.
TaskInfo* TaskMgr::LookUpNamed(NamedTask which) {
  TaskInfo* task = GetTaskInfo(kNamedTaskNames[which]);
  if (task) {
    namedCache[which] = task;
  } else if (!namedMissReported[which]) {
    namedMissReported[which] = true;
    Log::Error(fmt::format("the task table has no task named \"{0}\"", kNamedTaskNames[which]));
  }
  return task;
}

TaskInfo* TaskMgr::GetWarehouseInfo(MaterialType type) {
  switch (type) {
    case MaterialType::Wood:
      return GetWoodWarehouseInfo();
    case MaterialType::Stone:
      return GetStoneWarehouseInfo();
    case MaterialType::Food:
      return GetFoodWarehouseInfo();
    case MaterialType::Copper:
      return GetCopperWarehouseInfo();
    default:
      return nullptr;
  }
}

// None means the name is not a warehouse; TaskInfo relies on this to skip the warehouse effects
// for other tasks.
MaterialType TaskMgr::WarehouseMaterialOf(std::string_view taskName) {
  if (taskName == kNamedTaskNames[kWoodWarehouse]) return MaterialType::Wood;
  if (taskName == kNamedTaskNames[kStoneWarehouse]) return MaterialType::Stone;
  if (taskName == kNamedTaskNames[kFoodWarehouse]) return MaterialType::Food;
  if (taskName == kNamedTaskNames[kCopperWarehouse]) return MaterialType::Copper;
  return MaterialType::None;
}

// Already used in the constructor, so the world must be able to give its base key before it
// creates this manager.
std::string TaskMgr::GetBaseSaveKey() const { return "TaskMgr_" + worldInfo->GetSaveBaseKey(); }

std::string TaskMgr::GetSaveKey(std::string_view key) const { return GetBaseSaveKey() + "_" + std::string(key); }

}  // namespace islet

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/model/production/TaskEnums.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class AreaInfo;
class RefTask;
class WorldInfo;

// The live state, in one world, of one task row: a facility built and upgraded by deliveries,
// or an improvement bought with Food. It tracks the level reached (stored), its state
// (stored by name), whether it ever completed (stored) and what the current level still
// needs (not stored: a restart starts the level with its full need). Completing a level runs
// the effects keyed on the task's name. Owned by the world's TaskMgr.
class TaskInfo {
 public:
  static constexpr const char* LEVEL = "Level";
  static constexpr const char* TASK_STATE = "TaskState";
  static constexpr const char* COMPLATE = "Complete";
  // The tip shown after every completion.
  static constexpr const char* COMPLETE_TIP = "任务完成!";

  // Keeps the row (shared, read-only; must outlive the task).
  explicit TaskInfo(const RefTask& refTask);

  // Loads the stored state, level and completion for `worldInfo` and reads the row's
  // preconditions (a malformed one is logged once and counts as never met).
  void SetData(WorldInfo* worldInfo);
  void InitTaskState();
  // Mends what a completion stored key by key (older stores) may have left half done.
  void RepairTornCompletion();
  std::string GetBaseSaveKey() const;
  std::string GetSaveKey(std::string_view key) const;
  // Loads the cost of the current level into both need maps; at the maximum level both keep
  // their content.
  void SetNeedMaterialsDic();
  // Re-evaluates the current level's conditions; a create task in None becomes Unclaim once
  // all are met.
  void RefreshTask();
  // The only way to change the state. The new state is stored before any listener runs, so a
  // listener that moves this task on is not overwritten.
  void SwitchState(TaskState state);
  // A delivery of `count` units; the need never goes below 0 and surplus is lost.
  void GetMaterial(MaterialType type, int count);
  // Doing with nothing missing → Making.
  void CheckComplete();
  void SetMaking();
  void MakingUpdate();
  void m_Update();
  // makeTimer / makeTime, 0 to 1.
  float GetMakingProgress() const;
  // Finishes the level at once (from Doing or Making).
  void AD_BoostComplete();
  // Level + 1 (stored) with its effects and the next cost; nothing at the maximum.
  void Upgrade();
  void UpgradeEvent();
  void CompleteEvent();
  bool IsMax() const;

  const RefTask& GetRefTask() const { return *refTask; }
  int TaskId() const;
  const std::string& Name() const;
  islet::TaskType TaskType() const;
  int MaxLevel() const;
  TaskState State() const { return state; }
  WorldInfo* GetWorldInfo() const { return worldInfo; }
  int Level() const { return level; }
  bool CanUpgrade() const { return canUpgrade; }
  bool IsComplete() const { return isComplete; }
  int ConditionTaskID() const { return conditionTaskID; }
  int ConditionTargetLevel() const { return conditionTargetLevel; }
  const OrderedMap<MaterialType, int>& CurNeedMaterialDic() const { return curNeedMaterialDic; }
  const OrderedMap<MaterialType, int>& MaxNeedMaterialDic() const { return maxNeedMaterialDic; }
  float MakeTime() const { return makeTime; }

 private:
  // One single condition of a precondition group, resolved when the task is loaded.
  struct Condition {
    enum class Kind { Land, Task, Invalid } kind = Kind::Invalid;
    int number = 0;  // area index, or TaskId
    int level = 0;   // level the task must reach
    const AreaInfo* area = nullptr;
    const TaskInfo* task = nullptr;
  };
  void ParsePrecondition();
  Condition ParseCondition(std::string_view text) const;
  bool IsMet(const Condition& c) const;

  const RefTask* refTask;
  TaskState state = TaskState::None;
  WorldInfo* worldInfo = nullptr;
  int level = 0;
  bool canUpgrade = false;
  bool isComplete = false;
  int conditionTaskID = 0;
  int conditionTargetLevel = 0;
  OrderedMap<MaterialType, int> curNeedMaterialDic;
  OrderedMap<MaterialType, int> maxNeedMaterialDic;
  // Condition groups by level: group L guards the step from level L to L + 1.
  std::vector<std::vector<Condition>> conditionGroups;
  float makeTime = 5.0f;
  float makeTimer = 0;
};

}  // namespace islet

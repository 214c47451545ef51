/*
 * Carries one task from its stored state through delivery, making and completion. SetData must
 * come first, since the save keys, conditions and timers all go through the world. RefreshTask
 * opens a building for claiming, GetMaterial lowers the need of a claimed one, and when nothing is
 * missing the task enters Making, where the per-frame update runs its timer. SwitchState ties the
 * steps together: it stores the new state, runs the effects of completion, raises the level and
 * tells the listeners.
 */
#include "game/model/production/TaskInfo.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "game/model/framework/GameEventsMgr.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideType.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

namespace {
// Empty pieces are kept: an empty text gives one empty part, and "a--b" split at '-' gives three.
// The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one position past the last character so that the final piece, which no separator follows,
  // is pushed too.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}
}  // namespace

TaskInfo::TaskInfo(const RefTask& row) : refTask(&row) {}

int TaskInfo::TaskId() const { return refTask->TaskId; }
const std::string& TaskInfo::Name() const { return refTask->Name; }
islet::TaskType TaskInfo::TaskType() const { return refTask->TaskType; }
int TaskInfo::MaxLevel() const { return refTask->MaxLevel; }
bool TaskInfo::IsMax() const { return level >= refTask->MaxLevel; }

void TaskInfo::SetData(WorldInfo* world) {
  // The stored state replaces this one, and is never Making once read.
  if (worldInfo && state == TaskState::Making) worldInfo->GetTaskMgr().MakingChanged(-1);
  // Set before anything is read, because the save keys contain the world's base key and a task in
  // Doing adds itself to that world's schedule.
  worldInfo = world;
  InitTaskState();
  // An improvement counts as having its first level from the start; a building has to earn it.
  int defaultLevel = TaskType() == TaskType::LevelUpTask ? 1 : 0;
  level = LocalSave::GetIntIn(GetSaveKey(LEVEL), defaultLevel, 0, MaxLevel());
  isComplete = LocalSave::GetBool(GetSaveKey(COMPLATE), false);
  // Needs state, level and flag already loaded, and must precede the cost lookup, which goes by
  // the repaired level.
  RepairTornCompletion();
  SetNeedMaterialsDic();
  ParsePrecondition();
}

void TaskInfo::RepairTornCompletion() {
  // Stores written before a completion was one transaction can hold a completion cut short by
  // a kill: the state or the flag stored, the level not yet. A building is never complete at
  // level 0, so the first level is restored; later levels cannot be told apart from a real
  // stop there and stay as they are.
  bool completed = state == TaskState::Complete || isComplete;
  if (completed && TaskType() == TaskType::CreateTask && level < 1) {
    Log::Warning(fmt::format("{0} is missing for the completed task {1}; repaired as 1", GetSaveKey(LEVEL), TaskId()));
    level = 1;
    LocalSave::SetInt(GetSaveKey(LEVEL), level);
  }
  if (state == TaskState::Complete && !isComplete) {
    Log::Warning(fmt::format("{0} is missing for the completed task {1}; repaired", GetSaveKey(COMPLATE), TaskId()));
    isComplete = true;
    LocalSave::SetBool(GetSaveKey(COMPLATE), true);
  }
}

void TaskInfo::InitTaskState() {
  std::string key = GetSaveKey(TASK_STATE);
  std::string stored = LocalSave::GetString(key, EnumName(TaskState::None));
  auto parsed = EnumFromName<TaskState>(stored);
  if (!parsed) Log::Error(fmt::format("{0} holds an unknown task state \"{1}\", read as None", key, stored));
  state = parsed.value_or(TaskState::None);
  // The timer's progress is not stored, so an interrupted making goes back to Doing and rejoins
  // the schedule below. The field is assigned directly: nothing is written to the store and no
  // state message goes out.
  if (state == TaskState::Making) state = TaskState::Doing;
  // Task 101 can be claimed from the start without its conditions being checked.
  if (TaskId() == 101 && state == TaskState::None)
    state = TaskState::Unclaim;
  else if (state == TaskState::Doing)
    worldInfo->GetTaskMgr().AddScheduleTask(this);
}

std::string TaskInfo::GetBaseSaveKey() const {
  // Without a world the last part of the key is empty, so keys built before SetData do not match
  // those built after it.
  return fmt::format("Task_{0}_{1}", TaskId(), worldInfo ? worldInfo->GetSaveBaseKey() : std::string());
}

std::string TaskInfo::GetSaveKey(std::string_view key) const { return GetBaseSaveKey() + "_" + std::string(key); }

void TaskInfo::SetNeedMaterialsDic() {
  if (IsMax()) return;
  curNeedMaterialDic.clear();
  maxNeedMaterialDic.clear();
  // The list is indexed by the level already reached: entry 0 is the price of going from level 0
  // to 1.
  if (level < 0 || level >= static_cast<int>(refTask->MaterialDicList.size())) {
    Log::Error(fmt::format("task {0} has no cost for level {1}", TaskId(), level));
    return;
  }
  for (auto& [type, count] : refTask->MaterialDicList[static_cast<size_t>(level)]) {
    curNeedMaterialDic.Insert(type, count);
    maxNeedMaterialDic.Insert(type, count);
  }
}

// Groups are separated by '_' and the conditions in a group by '+', all of which must hold.
// "[None]_[Land-2+101-1]" gives an empty group for level 0, met at once, and for level 1 a group
// that wants area 2 unlocked and task 101 at level 1 or higher.
void TaskInfo::ParsePrecondition() {
  conditionGroups.clear();
  if (TaskType() != TaskType::CreateTask) return;
  for (std::string_view group : Split(refTask->Precondition, '_')) {
    std::string cleaned;
    for (char c : group)
      if (c != '[' && c != ']') cleaned += c;
    // Added even when the group holds only None, so that a group's position stays equal to the
    // level it guards.
    auto& conditions = conditionGroups.emplace_back();
    for (std::string_view one : Split(cleaned, '+'))
      if (one != "None") conditions.push_back(ParseCondition(one));
  }
  if (static_cast<int>(conditionGroups.size()) < MaxLevel())
    Log::Error(fmt::format("task {0} \"{1}\" has {2} precondition groups for {3} levels; the missing levels stay "
                           "unavailable",
                           TaskId(), Name(), conditionGroups.size(), MaxLevel()));
}

TaskInfo::Condition TaskInfo::ParseCondition(std::string_view text) const {
  Condition c;
  auto parts = Split(text, '-');
  auto bad = [&](const char* why) {
    Log::Error(fmt::format("task {0} \"{1}\" precondition \"{2}\" {3}; it counts as unmet", TaskId(), Name(), text,
                           why));
    // The default kind is Invalid, which IsMet refuses, so one malformed condition blocks its
    // level.
    return Condition{};
  };
  if (parts.size() != 2) return bad("is not of the form Land-n or TaskId-level");
  auto second = ParseInt(parts[1]);
  if (!second) return bad("has no integer after \"-\"");
  if (parts[0] == "Land") {
    c.kind = Condition::Kind::Land;
    c.number = *second;
    c.area = worldInfo->GetAreaInfo(*second);
    if (!c.area) return bad("names an area the world does not have");
    return c;
  }
  auto id = ParseInt(parts[0]);
  if (!id) return bad("names no TaskId");
  c.kind = Condition::Kind::Task;
  c.number = *id;
  c.level = *second;
  // Only the pointer is resolved here and the level is read at each check, so the other task need
  // not be loaded yet. A missing task keeps the Task kind with a null pointer, which IsMet also
  // refuses.
  c.task = worldInfo->GetTaskMgr().GetTaskInfo(*id);
  if (!c.task) Log::Error(fmt::format("task {0} \"{1}\" precondition names the missing task {2}; it counts as unmet",
                                      TaskId(), Name(), *id));
  return c;
}

bool TaskInfo::IsMet(const Condition& c) const {
  switch (c.kind) {
    case Condition::Kind::Land:
      // The area needs no null check: ParseCondition gives the Land kind only to conditions whose
      // area was found.
      return c.area->IsUnlock();
    case Condition::Kind::Task:
      return c.task && c.task->Level() >= c.level;
    case Condition::Kind::Invalid:
      break;
  }
  return false;
}

void TaskInfo::RefreshTask() {
  if (IsMax()) {
    canUpgrade = false;
    return;
  }
  // Improvements have no conditions, and their canUpgrade stays false.
  if (TaskType() == TaskType::LevelUpTask) return;
  bool ok = level >= 0 && level < static_cast<int>(conditionGroups.size());
  if (ok) {
    for (const Condition& c : conditionGroups[static_cast<size_t>(level)]) {
      // Only the first unmet condition is recorded as the reason; after it the rest of the group
      // is skipped.
      if (IsMet(c) || !ok) {
        continue;
      }
      ok = false;
      if (c.kind == Condition::Kind::Land) {
        // Task ID 0 marks a land condition, and the target then holds the area index plus one:
        // "Land-2" gives 3. Both fields keep their old values when everything is met or the
        // failing condition is Invalid.
        conditionTaskID = 0;
        conditionTargetLevel = c.number + 1;
      } else if (c.kind == Condition::Kind::Task) {
        conditionTaskID = c.number;
        conditionTargetLevel = c.level;
      }
    }
  }
  canUpgrade = ok;
  // Only the first level passes through Unclaim. Later levels stay in Complete and are offered
  // through canUpgrade.
  if (state == TaskState::None && ok) SwitchState(TaskState::Unclaim);
}

void TaskInfo::SwitchState(TaskState s) {
  // Entering the same state twice does nothing, so completion effects cannot run again without
  // leaving Complete first.
  if (s == state) return;
  if (worldInfo && (state == TaskState::Making) != (s == TaskState::Making))
    worldInfo->GetTaskMgr().MakingChanged(s == TaskState::Making ? 1 : -1);
  state = s;
  LocalSave::SetString(GetSaveKey(TASK_STATE), EnumName(s));
  if (s == TaskState::Complete) {
    // Must run before the flag is set and the level raised: it recognises the first completion by
    // isComplete still being false and reports the level as level + 1.
    CompleteEvent();
    if (!isComplete) {
      isComplete = true;
      LocalSave::SetBool(GetSaveKey(COMPLATE), true);
    }
    Upgrade();
    // Sent after Upgrade, so listeners already see the new level.
    Send::SendMsg(SendType::TaskComplete, MakeObjs(this));
  } else if (s == TaskState::Making) {
    // Sets the duration and clears the timer before listeners of StartMaking can read them.
    SetMaking();
    Send::SendMsg(SendType::StartMaking, MakeObjs(this));
  }
  Send::SendMsg(SendType::RefreshButtonTip);
}

void TaskInfo::GetMaterial(MaterialType type, int count) {
  // With 3 missing, a delivery of 5 leaves 0. A material the level does not ask for changes
  // nothing.
  if (int* need = curNeedMaterialDic.Find(type)) *need = std::max(0, *need - count);
  CheckComplete();
  Send::SendMsg(SendType::RefreshBuildUI, MakeObjs(this));
}

void TaskInfo::CheckComplete() {
  if (state != TaskState::Doing) return;
  for (auto& [type, need] : curNeedMaterialDic)
    if (need > 0) return;
  SwitchState(TaskState::Making);
}

void TaskInfo::SetMaking() {
  makeTimer = 0;
  int constructionLevel = worldInfo->GetTaskMgr().LevelOf(worldInfo->GetTaskMgr().GetConstructionInfo());
  // Level 1 gives 5.0 and level 3 gives 4.4; from level 17 the floor of 0.3 applies. The value is
  // fixed on entering Making, so a construction level gained meanwhile counts from the next
  // making.
  makeTime = std::max(0.3f, 5.0f - static_cast<float>(constructionLevel - 1) * 0.3f);
}

void TaskInfo::MakingUpdate() {
  makeTimer += Time::DeltaTime();
  if (makeTime <= makeTimer) {
    makeTimer = 0;
    SwitchState(TaskState::Complete);
  }
}

// TaskMgr::m_Update calls MakingUpdate directly; calling this in the same frame as well would
// count that frame twice.
void TaskInfo::m_Update() {
  if (state == TaskState::Making) MakingUpdate();
}

float TaskInfo::GetMakingProgress() const { return makeTime > 0 ? makeTimer / makeTime : 1.0f; }

void TaskInfo::AD_BoostComplete() {
  if (state != TaskState::Doing && state != TaskState::Making) {
    Log::Warning(fmt::format("boost of task {0} in state {1} ignored", TaskId(), EnumName(state)));
    return;
  }
  // From Doing the task skips Making, so no StartMaking is sent. Upgrade then loads the next
  // level's cost into the emptied map.
  curNeedMaterialDic.clear();
  SwitchState(TaskState::Complete);
}

void TaskInfo::Upgrade() {
  if (IsMax()) return;
  ++level;
  LocalSave::SetInt(GetSaveKey(LEVEL), level);
  // Runs once the new level is set and stored, so whatever it refreshes can read that level.
  // canUpgrade still describes the old level until the next RefreshTask.
  UpgradeEvent();
  SetNeedMaterialsDic();
}

void TaskInfo::UpgradeEvent() {
  const std::string& name = Name();
  if (name == "Speed") {
    Send::SendMsg(SendType::RefreshCharacterSpeed);
  } else if (name == "Backpack") {
    worldInfo->RefreshCharacterBackpackLimit();
  } else if (MaterialType kind = TaskMgr::WarehouseMaterialOf(name); kind != MaterialType::None) {
    worldInfo->GetWarehouseMgr().RefreshLimit(kind);
  }
}

void TaskInfo::CompleteEvent() {
  const std::string& name = Name();
  MaterialType kind = TaskMgr::WarehouseMaterialOf(name);
  if (kind != MaterialType::None && !isComplete) Send::SendMsg(SendType::UnlockWarehouse, MakeObjs(kind));
  if (name == "tent") {
    if (!isComplete) Send::SendMsg(SendType::ShowLevelUpButton);
    // Outside the first-time check, so every completed tent level triggers the rescue event.
    Send::SendMsg(SendType::TriggerGameEvent, MakeObjs(GameEventType::Rescue));
  } else if (name == "Boat") {
    Analytics::Event("BoatComplete", {level + 1});
  } else if (name == "Shovel") {
    Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::ClickDigBrand));
  }
}

}  // namespace islet

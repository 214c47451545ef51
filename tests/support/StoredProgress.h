#pragma once
#include <string>

#include "engine/core/EnumNames.h"
#include "game/model/store/LocalSave.h"
#include "game/model/store/SaveKeys.h"
#include "game/model/production/TaskEnums.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet::test {

// Store keys of a world's progress (world 0 unless told), built by SaveKeys as the game builds
// them; tests never spell a key. Only the tests of SaveKeys itself pin the stored text.
inline std::string TaskKey(int taskId, const char* field, int world = 0) {
  return SaveKeys::Field(SaveKeys::Task(taskId, SaveKeys::World(world)), field);
}
inline std::string AreaKey(int area, const char* field, int world = 0) {
  return SaveKeys::Field(SaveKeys::Area(area, SaveKeys::World(world)), field);
}
inline std::string CharacterKey(int index, const char* field, int world = 0) {
  return SaveKeys::Field(SaveKeys::Character(index, SaveKeys::World(world)), field);
}
inline std::string TaskMgrKey(const char* field, int world = 0) {
  return SaveKeys::Field(SaveKeys::TaskMgr(SaveKeys::World(world)), field);
}
// `field` is SaveKeys::WarehouseUnlock or SaveKeys::WarehouseCount.
inline std::string WarehouseKey(const char* field, MaterialType type, int world = 0) {
  return SaveKeys::Field(SaveKeys::WareHouse(SaveKeys::World(world)), field + EnumName(type));
}

// Progress written into the open store the way the game writes it, for tests that start from
// an earlier session's save.

inline void StoreTaskLevel(int taskId, int level) { LocalSave::SetInt(TaskKey(taskId, SaveKeys::TaskLevel), level); }
inline void StoreTaskState(int taskId, TaskState state) {
  LocalSave::SetString(TaskKey(taskId, SaveKeys::TaskState), EnumName(state));
}
// The task built to `level` and complete, as a finished build leaves it.
inline void StoreTaskDone(int taskId, int level) {
  StoreTaskLevel(taskId, level);
  LocalSave::SetBool(TaskKey(taskId, SaveKeys::Complete), true);
  StoreTaskState(taskId, TaskState::Complete);
}
inline void StoreAreaUnlocked(int area) { LocalSave::SetBool(AreaKey(area, SaveKeys::Unlock), true); }
inline void StoreWorkerState(int index, CharacterActiveState state) {
  LocalSave::SetString(CharacterKey(index, SaveKeys::CharacterActiveState), EnumName(state));
}

}  // namespace islet::test

#pragma once
#include <string>

namespace islet {

// Every key of the preferences store, in one place. Per-world data is namespaced by the world
// base key ("World" + index); an owner's base key is its prefix, its own index and the world
// base key, and a field key is base + "_" + field. Indexes and task ids are plain decimal.
// The text of each key is stored data: never change one.
namespace SaveKeys {

inline constexpr const char* CurSelectWorld = "CurSelectWorld";
inline constexpr const char* Level = "LEVEL";
inline constexpr const char* LogLevel = "LogLevel";
inline constexpr const char* Gold = "Gold";
inline constexpr const char* Grade = "Grade";
inline constexpr const char* OfflineDate = "OfflineDate";
inline constexpr const char* OpenMusic = "OpenMusic";
inline constexpr const char* OpenVirate = "OpenVirate";
inline constexpr const char* GuideOver = "GuideOver";
inline constexpr const char* IsOverThreeMin = "IsOverThreeMin";
inline constexpr const char* IsInitFacility = "IsInitFacility";
inline constexpr const char* IsInitLevelUp = "IsInitLevelUp";
inline constexpr const char* IsInitNumeriacal = "IsInitNumeriacal";
inline constexpr const char* UnlockSchedule = "UnlockSchedule";

// Field suffixes of the owners' keys.
inline constexpr const char* Unlock = "Unlock";
inline constexpr const char* TaskLevel = "Level";
inline constexpr const char* Complete = "Complete";
inline constexpr const char* TaskState = "TaskState";
inline constexpr const char* CreateProgress = "CreateProgress";
inline constexpr const char* CharacterActiveState = "CharacterActiveState";
// Followed directly by the material name: "WarehouseUnlockFood", "WarehouseCountWood".
inline constexpr const char* WarehouseUnlock = "WarehouseUnlock";
inline constexpr const char* WarehouseCount = "WarehouseCount";

// "World0" for world 0.
inline std::string World(int worldIndex) { return "World" + std::to_string(worldIndex); }
// "Area_2_World0".
inline std::string Area(int areaIndex, const std::string& worldBase) {
  return "Area_" + std::to_string(areaIndex) + "_" + worldBase;
}
// "Task_101_World0".
inline std::string Task(int taskId, const std::string& worldBase) {
  return "Task_" + std::to_string(taskId) + "_" + worldBase;
}
// "TaskMgr_World0".
inline std::string TaskMgr(const std::string& worldBase) { return "TaskMgr_" + worldBase; }
// "Character_0_World0".
inline std::string Character(int characterIndex, const std::string& worldBase) {
  return "Character_" + std::to_string(characterIndex) + "_" + worldBase;
}
// "WareHouse_World0".
inline std::string WareHouse(const std::string& worldBase) { return "WareHouse_" + worldBase; }
// base + "_" + field: "WareHouse_World0_WarehouseCountWood".
inline std::string Field(const std::string& base, const std::string& field) { return base + "_" + field; }

}  // namespace SaveKeys
}  // namespace islet

#pragma once
#include <string>
#include <string_view>

#include "game/workers/Backpack.h"
#include "game/workers/CharacterState.h"
#include "game/workers/WorkerEnums.h"

namespace islet {

class TaskInfo;
class WorldInfo;

// One worker of a world: whether it takes part (stored by name under its own key), what it is
// doing, what it carries and what its current load is for. The world counts its workers'
// loads to know how much of a material is already under way; the warehouses and resource
// nodes key their reservations on it.
class CharacterInfo {
 public:
  static constexpr const char* ACTIVE_STATE = "CharacterActiveState";

  explicit CharacterInfo(int index);
  virtual ~CharacterInfo() = default;
  CharacterInfo(const CharacterInfo&) = delete;
  CharacterInfo& operator=(const CharacterInfo&) = delete;

  // Keeps the world and restores the stored active state (worker 0 is always active).
  void SetData(WorldInfo* worldInfo);
  void InitCharacterState();
  // Same state: nothing. Otherwise sets it, starts in Idle when it becomes InAction and
  // stores the name.
  void SwitchActiveState(CharacterActiveState state);
  void ToWaitRescue() { SwitchActiveState(CharacterActiveState::WaitRescued); }
  // Same state: nothing.
  void SwitchState(CharacterState state);
  // Recomputes the backpack limit from the "Backpack" level.
  void RefreshBackpackLimit() { backpack.RefreshLimit(); }
  // Units of the kind in the backpack.
  int GetCarryingMaterialCount(MaterialType type) const { return backpack.GetMaterialCount(type); }

  std::string GetBaseSaveKey() const;
  std::string GetSaveKey(std::string_view key) const;

  int Index() const { return index; }
  islet::CharacterType CharacterType() const { return characterType; }
  WorldInfo* GetWorldInfo() const { return worldInfo; }
  CharacterState State() const { return state; }
  CharacterActiveState ActiveState() const { return activeState; }
  islet::Backpack& Backpack() { return backpack; }
  const islet::Backpack& Backpack() const { return backpack; }
  TaskInfo* Task() const { return task; }
  void SetTaskRef(TaskInfo* t) { task = t; }

  // The current load or plan is for the task (true) or for a warehouse.
  bool IsCollectForTask = false;
  // In the steel cycle: collecting copper for the forge, carrying it there or forging.
  bool IsToForging = false;
  // Units still to collect under the current plan.
  int CollectCount = 0;
  CollectType CollectState = CollectType::OneWood;

 protected:
  islet::CharacterType characterType = islet::CharacterType::Normal;
  CharacterActiveState activeState = CharacterActiveState::None;

 private:
  int index;
  WorldInfo* worldInfo = nullptr;
  CharacterState state = CharacterState::None;
  islet::Backpack backpack;
  TaskInfo* task = nullptr;
};

}  // namespace islet

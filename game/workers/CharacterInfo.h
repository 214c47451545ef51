#pragma once
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "game/workers/Backpack.h"
#include "game/workers/CharacterState.h"
#include "game/workers/CollectInfo.h"
#include "game/workers/WorkerEnums.h"

namespace islet {

class CharacterView;
class ForgingView;
class TaskInfo;
class WorkerScene;
class WorldInfo;

// One worker of a world: whether it takes part (stored by name under its own key), what it is
// doing, what it carries and what its current load is for. Workers are the whole island
// economy: on their own they pick work for the current task or for the warehouses, reserve
// the units they will take, collect, deliver, forge steel, build and fill land. The world
// counts its workers' loads to know how much of a material is already under way; the
// warehouses and resource nodes key their reservations on it. The view (CharacterView) walks
// the worker and reports arrival; the decisions are taken here.
//
// Each worker owns at most one reservation at a time (units at one node, or one fetch at a
// warehouse): every new plan, and entering Idle, WaitBuild, Building or ToFillIsland,
// returns it first.
class CharacterInfo {
 public:
  static constexpr const char* ACTIVE_STATE = "CharacterActiveState";
  // Units offered by the fishing water, which never runs out.
  static constexpr int FISH_OFFER = 99999;
  // Working workers from which one of them keeps food flowing to the tent during tasks.
  static constexpr int kFoodCrew = 3;

  explicit CharacterInfo(int index);
  virtual ~CharacterInfo() = default;
  CharacterInfo(const CharacterInfo&) = delete;
  CharacterInfo& operator=(const CharacterInfo&) = delete;

  // Keeps the world and restores the stored active state (worker 0 is always active).
  void SetData(WorldInfo* worldInfo);
  void InitCharacterState();
  // Keeps the view (not owned) and binds the backpack and the collecting clock to it.
  void SetCharacterView(CharacterView* view);
  // Same state: nothing. Otherwise sets it, starts in Idle when it becomes InAction (or heads
  // for the fill marker while the island is being filled), stores the name and lets the view
  // present it.
  void SwitchActiveState(CharacterActiveState state);
  void ToWaitRescue() { SwitchActiveState(CharacterActiveState::WaitRescued); }
  // Same state: nothing (except a ToPut whose destination changed, which walks again).
  // Otherwise runs the state's entry action and lets the view present it and start its walk.
  void SwitchState(CharacterState state);
  // One frame: the state's timer or collecting clock. Nothing while waiting to be rescued.
  void m_Update();

  // Serve `t` (none: drop the task). Deferred while Collecting or ToPut unless t is none.
  void SetTask(TaskInfo* t);
  void CheckTask();
  void CheckCurHasTask();
  void CheckTaskMateiral();
  void CheckWarehouse();
  // Chooses the collect kind for the material, then lets the view choose the source.
  void SetCollectState(MaterialType type);
  void SetCollectState(CollectType type);
  // Plans the units of a collection at the view's node (or the fishing water) and reserves
  // them. Returns the planned units (0: nothing to take there).
  int SetPrepareCollectCount();
  // Plans a fetch at the warehouse of the collect kind's material and reserves it; a previous
  // fetch is returned first. Returns the planned units.
  int SetGetFromWarehouseCount();
  void PrepareCollectChange(int change) { collectCount += change; }
  void ClearCollectCount() { collectCount = 0; }
  void SetGetMaterialIsFromWarehouse(bool value) { isGetFromWarehouse = value; }
  // Arrival at the warehouse: takes what is reserved (never more than the stock).
  void GetMaterialFromWarehouse();
  // Arrival with a load (the walk of ToPut).
  void DeliverLoad();
  void SubmitMaterial();
  void SubmitTaskMaterial();
  void SubmitWarehouseMaterial();
  void SubmitForging();
  void SetToForging(bool value);
  void CheckCanToForging();
  void SetForging();
  void SetFillIsland();
  // The walk's end, by state (called by the view once per walk).
  void OnArrive();
  void SetMoveState(bool moving);
  // The worker could not reach the place of its walk: reservations returned, Idle.
  void GiveUpWalk();
  // A boost finished the task: own reservations returned, load dropped, Idle.
  void BoostComplete();
  // Recomputes the backpack limit from the "Backpack" level.
  void RefreshBackpackLimit() { backpack.RefreshLimit(); }
  // Units of the kind in the backpack.
  int GetCarryingMaterialCount(MaterialType type) const { return backpack.GetMaterialCount(type); }
  // Returns this worker's reservations: its node units and its warehouse fetch.
  void ReleaseReservations();

  // Bus reactions, called by the view for an InAction worker.
  void OnStartMaking();
  void OnTaskComplete();
  void OnCurTaskChange(TaskInfo* newCurTask);
  void OnToIslandFilling();

  std::string GetBaseSaveKey() const;
  std::string GetSaveKey(std::string_view key) const;

  int Index() const { return index; }
  islet::CharacterType CharacterType() const { return characterType; }
  WorldInfo* GetWorldInfo() const { return worldInfo; }
  CharacterState State() const { return state; }
  CharacterActiveState ActiveState() const { return activeState; }
  islet::Backpack& Backpack() { return backpack; }
  const islet::Backpack& Backpack() const { return backpack; }
  islet::CollectInfo& CollectInfo() { return collectInfo; }
  TaskInfo* Task() const { return task; }
  void SetTaskRef(TaskInfo* t) { task = t; }
  CharacterView* ItemView() const { return itemView; }
  bool HasNewTask() const { return hasNewTask; }
  // Seconds in the current state; what the stall checks of the tests watch.
  float StateTime() const { return stateTime; }

  // The current load or plan is for the task (true) or for a warehouse.
  bool IsCollectForTask() const { return isCollectForTask; }
  void SetCollectForTask(bool value) { isCollectForTask = value; }
  // In the steel cycle: collecting copper for the forge, carrying it there or forging.
  bool IsToForging() const { return isToForging; }
  // Puts the worker in or out of the steel cycle without planning its next step.
  void SetInSteelCycle(bool value) { isToForging = value; }
  bool IsMoving() const { return isMoving; }
  // The planned units are fetched from a warehouse, not collected.
  bool IsGetFromWarehouse() const { return isGetFromWarehouse; }
  // The warehouse a load for the warehouses goes to.
  MaterialType WarehouseCollectTargetType() const { return warehouseCollectTargetType; }
  void SetWarehouseCollectTargetType(MaterialType type) { warehouseCollectTargetType = type; }
  // Units reserved at the warehouse for the current fetch.
  int GetFromeWarehouseCount() const { return getFromeWarehouseCount; }
  // Units still to collect under the current plan.
  int CollectCount() const { return collectCount; }
  CollectType CollectState() const { return collectState; }

 protected:
  // Out of the steel cycle; the forge hears ForgingOver when it was in use.
  void LeaveSteelCycle();

  islet::CharacterType characterType = islet::CharacterType::Normal;
  CharacterActiveState activeState = CharacterActiveState::None;

 private:
  WorkerScene* Scene() const;
  ForgingView* Forge() const;
  bool IsComplete(const TaskInfo* named) const;
  // The kind is offered for the task: by the island, or (but Food) by spare warehouse stock.
  bool IsOfferedForTask(MaterialType type) const;
  // Steel the task still needs beyond what is under way, this worker's own cycle left out.
  int MissingSteel() const;
  void FinishForging();
  // The material of a plan for the task that the warehouses may hold spare; food never.
  bool WarehouseHasSpare(MaterialType type) const;
  // A worker with nothing to do for its task gathers food for the tent, else waits in `wait`.
  void WaitOrGatherFood(CharacterState wait);
  // Food is wanted in the tent, is on the island, and the worker is free to fetch it.
  bool CanGatherFood() const;
  // On its way to food, collecting it or carrying it to the tent.
  bool OnFoodRound() const;
  // This worker is the one of the crew who brings food to the tent while a task runs and the
  // tent cannot pay for the cheapest upgrade yet.
  bool KeepsFoodFlowing() const;
  // The Food price of the cheapest upgrade level left that costs any (int max when none).
  int CheapestUpgrade() const;
  // Starts a round of food for the tent; false (nothing changed) when no food source is free.
  bool GatherFood();
  // The collect kind the worker uses for the material, by the tools built and the nodes offered.
  CollectType CollectTypeFor(MaterialType type) const;

  int index;
  WorldInfo* worldInfo = nullptr;
  CharacterState state = CharacterState::None;
  islet::Backpack backpack;
  islet::CollectInfo collectInfo;
  TaskInfo* task = nullptr;
  CharacterView* itemView = nullptr;
  bool hasNewTask = false;
  TaskInfo* newTask = nullptr;
  float idleCheckTimer = 0;
  float idleCheckTime = 0.5f;
  float waitMaterialTime = 0.2f;
  float waitMaterialTimer = 0;
  float waitBuildCheckTimer = 0;
  float waitBuildCheckTime = 0.5f;
  float forgingTimer = 0;
  float forgingTime = 10;
  float stateTime = 0;
  OrderedMap<MaterialType, int> submitDic;
  // What the running ToPut walk heads for, so a change of purpose walks again.
  bool putWalkForTask = false;
  bool putWalkToForge = false;
  // Between ForgingStart and ForgingOver.
  bool hammering = false;
  bool isCollectForTask = false;
  bool isToForging = false;
  bool isMoving = false;
  bool isGetFromWarehouse = false;
  MaterialType warehouseCollectTargetType = MaterialType::None;
  int getFromeWarehouseCount = 0;
  int collectCount = 0;
  CollectType collectState = CollectType::OneWood;
};

}  // namespace islet

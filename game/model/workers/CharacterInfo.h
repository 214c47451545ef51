#pragma once
#include <string>
#include <string_view>

#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"
#include "game/model/workers/Backpack.h"
#include "game/model/workers/CharacterState.h"
#include "game/model/workers/CollectInfo.h"
#include "game/model/workers/CollectPlanner.h"
#include "game/model/workers/FoodRound.h"
#include "game/model/workers/LoadDelivery.h"
#include "game/model/workers/SteelCycle.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class TaskInfo;
class WorkerScene;
class WorldInfo;

// One worker of a world: whether it takes part (stored by name under its own key), what it is
// doing and for which task. Workers are the whole island economy: on their own they pick work
// for the current task or for the warehouses, reserve the units they will take, collect,
// deliver, forge steel, build and fill land. The world counts its workers' loads to know how
// much of a material is already under way; the warehouses and resource nodes key their
// reservations on it. A worker on the island hears the game's messages meant for every working
// worker itself (a making begun, a task done or changed, a boost over, a fill begun, asked for
// or over, stock wanted for the warehouses), whether or not a view shows it. The view
// (CharacterView) walks the worker and reports arrival; the worker tells it over the bus what
// changed (its state, active state, walking, units collected, a load delivered or dropped) and
// never calls it.
//
// This class is the worker's state machine: it takes the decisions and owns the parts that
// carry them out: the plan and its reservations (CollectPlanner), the rounds of food for the
// tent (FoodRound), the hand-over of a load (LoadDelivery) and the steel cycle (SteelCycle).
//
// Each worker owns at most one reservation at a time (units at one node, or one fetch at a
// warehouse): every new plan, and entering Idle, WaitBuild, Building or ToFillIsland,
// returns it first.
class CharacterInfo {
 public:
  static constexpr const char* ACTIVE_STATE = "CharacterActiveState";

  explicit CharacterInfo(int index);
  // Stops listening.
  virtual ~CharacterInfo();
  CharacterInfo(const CharacterInfo&) = delete;
  CharacterInfo& operator=(const CharacterInfo&) = delete;

  // Keeps the world and restores the stored active state (worker 0 is always active).
  void SetData(WorldInfo* worldInfo);
  // Starts or stops hearing the messages meant for every working worker; each is acted on only
  // while the worker is InAction. The world starts a worker when it comes to the island (at the
  // load, or when it is shown for rescue, just before its view is made), the hired worker once
  // hired: the place a worker takes among a message's listeners then is part of the game's
  // order (it hears after the listeners that were there before it). A second call changes
  // nothing.
  void InitMsg();
  void ClearMsg();
  void InitCharacterState();
  // Same state: nothing. Otherwise sets it, starts in Idle when it becomes InAction (or heads
  // for the fill marker while the island is being filled), stores the name and lets the view
  // present it.
  void SwitchActiveState(CharacterActiveState state);
  void ToWaitRescue() { SwitchActiveState(CharacterActiveState::WaitRescued); }
  // Same state: nothing (except a ToPut whose destination changed, which walks again).
  // Otherwise runs the state's entry action and lets the view present it and start its walk.
  void SwitchState(CharacterState state);
  // One frame: the state's timer, collecting clock or hammer. Nothing while waiting to be
  // rescued.
  void m_Update();

  // Serve `t` (none: drop the task). Deferred while Collecting or ToPut unless t is none.
  void SetTask(TaskInfo* t);
  // Takes up the task deferred by SetTask; false when there is none.
  bool TakeUpNewTask();
  void CheckTask();
  void CheckCurHasTask();
  void CheckTaskMateiral();
  void CheckWarehouse();
  void SetFillIsland();
  // The walk's end, by state (called by the view once per walk).
  void OnArrive();
  void SetMoveState(bool moving);
  // The worker could not reach the place of its walk: reservations returned, Idle.
  void GiveUpWalk();
  // A boost finished the task: own reservations returned, load dropped (CharacterLoadDropped),
  // Idle.
  void BoostComplete();
  // Recomputes the backpack limit from the "Backpack" level.
  void RefreshBackpackLimit() { backpack.RefreshLimit(); }
  // Tells the world that the load, the plan, the steel cycle or the state changed, so that it
  // counts this worker's share of the work under way again; nothing before SetData.
  void LoadChanged();
  // Units of the kind in the backpack.
  int GetCarryingMaterialCount(MaterialType type) const { return backpack.GetMaterialCount(type); }

  std::string GetBaseSaveKey() const;
  std::string GetSaveKey(std::string_view key) const;

  int Index() const { return index; }
  islet::CharacterType CharacterType() const { return characterType; }
  WorldInfo* GetWorldInfo() const { return worldInfo; }
  WorkerScene* Scene() const;
  CharacterState State() const { return state; }
  CharacterActiveState ActiveState() const { return activeState; }
  islet::Backpack& Backpack() { return backpack; }
  const islet::Backpack& Backpack() const { return backpack; }
  islet::CollectInfo& CollectInfo() { return collectInfo; }
  islet::CollectPlanner& CollectPlanner() { return collectPlanner; }
  const islet::CollectPlanner& CollectPlanner() const { return collectPlanner; }
  islet::FoodRound& FoodRound() { return foodRound; }
  const islet::FoodRound& FoodRound() const { return foodRound; }
  islet::SteelCycle& SteelCycle() { return steelCycle; }
  const islet::SteelCycle& SteelCycle() const { return steelCycle; }
  TaskInfo* Task() const { return task; }
  void SetTaskRef(TaskInfo* t) { task = t; }
  bool HasNewTask() const { return hasNewTask; }
  // Seconds in the current state; what the stall checks of the tests watch.
  float StateTime() const { return stateTime; }
  bool IsMoving() const { return isMoving; }

  // The plan and the steel cycle as the view, the world and the collecting clock read them;
  // changes go to the part (CollectPlanner(), SteelCycle()).
  bool IsToForging() const { return steelCycle.IsToForging(); }
  bool IsCollectForTask() const { return collectPlanner.IsCollectForTask(); }
  bool IsGetFromWarehouse() const { return collectPlanner.IsGetFromWarehouse(); }
  MaterialType WarehouseCollectTargetType() const { return collectPlanner.WarehouseCollectTargetType(); }
  int GetFromeWarehouseCount() const { return collectPlanner.GetFromeWarehouseCount(); }
  CollectType CollectState() const { return collectPlanner.CollectState(); }

 protected:
  islet::CharacterType characterType = islet::CharacterType::Normal;
  CharacterActiveState activeState = CharacterActiveState::None;

 private:
  // A worker with nothing to do for its task gathers food for the tent, else waits in `wait`.
  void WaitOrGatherFood(CharacterState wait);

  // The bus reactions, in registration order; nothing unless InAction.
  static const Send::Listener<CharacterInfo> kListeners[];
  bool InAction() const { return activeState == CharacterActiveState::InAction; }
  void OnStartMaking(const Objs& objs);
  void OnTaskComplete(const Objs& objs);
  void OnBoostComplete(const Objs& objs);
  void OnCurTaskChange(const Objs& objs);
  void OnFillIslandOver(const Objs& objs);
  void OnToIslandFilling(const Objs& objs);
  void OnStartFillIsland(const Objs& objs);
  void OnCollectForWarehouse(const Objs& objs);

  int index;
  WorldInfo* worldInfo = nullptr;
  CharacterState state = CharacterState::None;
  islet::Backpack backpack;
  islet::CollectInfo collectInfo;
  islet::CollectPlanner collectPlanner{*this};
  islet::FoodRound foodRound{*this};
  islet::LoadDelivery loadDelivery{*this};
  islet::SteelCycle steelCycle{*this};
  TaskInfo* task = nullptr;
  bool hasNewTask = false;
  TaskInfo* newTask = nullptr;
  float idleCheckTimer = 0;
  float idleCheckTime = 0.5f;
  float waitMaterialTime = 0.2f;
  float waitMaterialTimer = 0;
  float waitBuildCheckTimer = 0;
  float waitBuildCheckTime = 0.5f;
  float stateTime = 0;
  // What the running ToPut walk heads for, so a change of purpose walks again.
  bool putWalkForTask = false;
  bool putWalkToForge = false;
  bool isMoving = false;
  bool listening = false;
};

}  // namespace islet

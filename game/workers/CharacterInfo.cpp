/*
 * Decides what one worker does next and keeps its load and reservations in step with that.
 * CheckTask, CheckTaskMateiral and CheckWarehouse choose work and end in a new state or a new
 * collect type, which the view is told of; the end of a walk comes back through OnArrive, and
 * m_Update runs the timers of the standing states. isCollectForTask and isToForging decide where a
 * load goes on delivery. SetData must come before work is chosen, as several methods use worldInfo
 * unchecked.
 */
#include "game/workers/CharacterInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/store/LocalSave.h"
#include "game/bus/Send.h"
#include "game/production/ForgingView.h"
#include "game/production/TaskInfo.h"
#include "game/production/TaskMgr.h"
#include "game/production/WarehouseMgr.h"
#include "game/workers/CharacterView.h"
#include "game/workers/CollectMap.h"
#include "game/workers/MaterialProxy.h"
#include "game/workers/MoveProxy.h"
#include "game/workers/WorkerScene.h"
#include "game/world/WorldInfo.h"

namespace islet {

CharacterInfo::CharacterInfo(int idx) : index(idx) {}

void CharacterInfo::SetData(WorldInfo* world) {
  worldInfo = world;
  InitCharacterState();
}

void CharacterInfo::InitCharacterState() {
  std::string key = GetSaveKey(ACTIVE_STATE);
  // Worker 0 is written as active before the key is read, so it starts working whatever was
  // stored.
  if (index == 0) LocalSave::SetString(key, EnumName(CharacterActiveState::InAction));
  std::string stored = LocalSave::GetString(key, EnumName(CharacterActiveState::None));
  auto parsed = EnumFromName<CharacterActiveState>(stored);
  // An unreadable name is logged and treated like a worker with nothing stored.
  if (!parsed) Log::Error(fmt::format("{0} holds an unknown active state \"{1}\", read as None", key, stored));
  SwitchActiveState(parsed.value_or(CharacterActiveState::None));
}

void CharacterInfo::SetCharacterView(CharacterView* view) {
  itemView = view;
  backpack.SetData(this);
  collectInfo.SetData(this, view);
}

// activeState is set before the switch to Idle, because entering Idle logs an error for a worker
// that is not InAction.
void CharacterInfo::SwitchActiveState(CharacterActiveState s) {
  if (s == activeState) return;
  activeState = s;
  if (s == CharacterActiveState::InAction) SwitchState(CharacterState::Idle);
  LocalSave::SetString(GetSaveKey(ACTIVE_STATE), EnumName(s));
  if (itemView) itemView->RefreshActiveState();
}

// Entering a state resets its timer and gives back what the new state no longer needs, and the
// view is told last, when the fields are final. Asking for the current state changes nothing, so
// its timers run on; ToPut is the exception, since its destination depends on two flags.
void CharacterInfo::SwitchState(CharacterState s) {
  if (s == state) {
    // The same walk stays, unless what the load is for changed under it.
    if (s == CharacterState::ToPut && (putWalkForTask != isCollectForTask || putWalkToForge != isToForging)) {
      putWalkForTask = isCollectForTask;
      putWalkToForge = isToForging;
      if (itemView) itemView->RefreshState();
    }
    return;
  }
  // This runs before the state changes, so that a worker called away from the hammer reports it.
  // After a finished steel hammering is already false and nothing is sent twice.
  if (state == CharacterState::ToForging) FinishForging();
  state = s;
  stateTime = 0;
  switch (s) {
    case CharacterState::Idle:
      if (activeState != CharacterActiveState::InAction) Log::Error("?????");
      ReleaseReservations();
      idleCheckTimer = 0;
      break;
    case CharacterState::Collecting:
      collectInfo.StartCollect();
      break;
    case CharacterState::WaitMaterial:
      waitMaterialTimer = 0;
      break;
    case CharacterState::ToPut:
      ReleaseReservations();
      collectCount = 0;
      // The flags are remembered as they were when the walk began, so that a later call can tell
      // whether the load now belongs elsewhere.
      putWalkForTask = isCollectForTask;
      putWalkToForge = isToForging;
      break;
    case CharacterState::WaitBuild:
      ReleaseReservations();
      waitBuildCheckTimer = 0;
      break;
    case CharacterState::Building:
      ReleaseReservations();
      // A worker that builds gives up its place in the steel cycle.
      LeaveSteelCycle();
      break;
    case CharacterState::ToFillIsland:
      ReleaseReservations();
      break;
    case CharacterState::ToForging:
      SetForging();
      break;
    default:
      break;
  }
  if (itemView) itemView->RefreshState();
}

void CharacterInfo::m_Update() {
  if (activeState == CharacterActiveState::WaitRescued) return;
  float dt = Time::DeltaTime();
  stateTime += dt;
  // Counts a timer up to its period, then answers true once and starts from zero; the surplus is
  // dropped. With a period of 1 and frames of 0.4 it holds 0.4, then 0.8, and fires on the third
  // frame.
  auto reached = [dt](float& timer, float period) {
    if (timer + dt < period) {
      timer += dt;
      return false;
    }
    timer = 0;
    return true;
  };
  switch (state) {
    case CharacterState::Idle:
      if (!reached(idleCheckTimer, idleCheckTime)) return;
      // A worker that joined while the island is being filled is awaited at the marker.
      if (worldInfo && worldInfo->GetTaskMgr().IsInFillIsland())
        SetFillIsland();
      else
        CheckCurHasTask();
      break;
    case CharacterState::Collecting:
      collectInfo.CollectUpdate(dt);
      break;
    case CharacterState::WaitMaterial:
      if (!reached(waitMaterialTimer, waitMaterialTime)) return;
      // A worker of the steel cycle keeps its share in the pot and goes on with the cycle while
      // the task still wants steel.
      if (isToForging && task && MissingSteel() > 0)
        CheckCanToForging();
      else if (task)
        CheckTaskMateiral();
      else
        CheckWarehouse();
      break;
    case CharacterState::WaitBuild:
      if (reached(waitBuildCheckTimer, waitBuildCheckTime)) CheckTaskMateiral();
      break;
    case CharacterState::ToForging:
      forgingTimer += dt;
      if (forgingTimer >= forgingTime) {
        forgingTimer = 0;
        backpack.MaterialChange(MaterialType::Steel, 1);
        if (itemView) itemView->GetMaterial(MaterialType::Steel);
        // hammering is cleared before the switch, or FinishForging would send ForgingOver again.
        // isToForging is cleared too, so that DeliverLoad hands the steel in as material instead
        // of treating the load as copper for the forge.
        hammering = false;
        Send::SendMsg(SendType::ForgingOver, MakeObjs(this));
        isToForging = false;
        SwitchState(CharacterState::ToPut);
      }
      break;
    default:
      break;
  }
}

// ---- choosing work

void CharacterInfo::SetTask(TaskInfo* t) {
  // A load in progress is finished first: the new task is parked and SubmitMaterial takes it up
  // after the delivery. A null task is not parked but applied at once, and CheckTask then looks
  // for the world's current one.
  if (t && (state == CharacterState::Collecting || state == CharacterState::ToPut)) {
    newTask = t;
    hasNewTask = true;
    return;
  }
  hasNewTask = false;
  // The place in the steel cycle belonged to the old task, so it is given up before the task
  // changes.
  if (t != task) LeaveSteelCycle();
  task = t;
  CheckTask();
}

void CharacterInfo::CheckTask() {
  if (task)
    CheckTaskMateiral();
  else
    CheckCurHasTask();
}

void CharacterInfo::CheckCurHasTask() {
  TaskInfo* cur = worldInfo ? worldInfo->GetTaskMgr().CurTask() : nullptr;
  if (cur) {
    SetTask(cur);
    return;
  }
  isCollectForTask = false;
  CheckWarehouse();
}

bool CharacterInfo::WarehouseHasSpare(MaterialType type) const {
  if (!worldInfo || type == MaterialType::Food) return false;
  WarehouseMgr& wh = worldInfo->GetWarehouseMgr();
  // Units reserved by workers on their way do not count: 5 stored with 5 reserved leaves no spare.
  // Food is never offered from here.
  return wh.GetMaterialCount(type) - wh.GetReserveCount(type) >= 1;
}

bool CharacterInfo::IsOfferedForTask(MaterialType type) const {
  return (worldInfo && worldInfo->IslandHasMaterial(type)) || WarehouseHasSpare(type);
}

// Chooses the next step for the task. A full backpack is delivered first, then a food round may
// take precedence; after that the first needed kind that is still missing and can be had is
// collected. A load of another kind is delivered before that, and with nothing to collect the
// worker waits.
void CharacterInfo::CheckTaskMateiral() {
  if (!task) {
    SwitchState(CharacterState::Idle);
    return;
  }
  // Its own old reservations go first, or they would lower the free amounts it now compares.
  ReleaseReservations();
  if (backpack.IsMax()) {
    SwitchState(CharacterState::ToPut);
    return;
  }
  if (KeepsFoodFlowing() && GatherFood()) return;
  const auto& need = task->CurNeedMaterialDic();
  const int* steelNeed = need.Find(MaterialType::Steel);
  if (isToForging && (!steelNeed || *steelNeed <= 0)) LeaveSteelCycle();
  // Steel is counted separately because places in the steel cycle also count as steel under way.
  auto missingOf = [this](MaterialType kind, int n) {
    return kind == MaterialType::Steel ? MissingSteel() : n - worldInfo->GetCarryingMaterialCount(kind, true);
  };
  // The first pass leaves nothing changed when it goes through every kind: the second one
  // reuses its counts.
  std::array<int, 6> missingByKind{};
  // Take wood 5 with 5 under way and stone 3 with 1 under way: wood misses 0 and is passed over
  // with an empty backpack, stone misses 2 and is collected if offered. With something in the
  // backpack, the covered wood already sends the worker off to deliver.
  for (auto& [kind, n] : need) {
    int missing = missingOf(kind, n);
    // Kinds outside the array are not recorded, and the second pass ignores them.
    if (size_t i = static_cast<size_t>(kind); i < missingByKind.size()) missingByKind[i] = missing;
    if (missing <= 0) {
      if (backpack.HasMaterial()) {
        SwitchState(CharacterState::ToPut);
        return;
      }
      continue;
    }
    // Steel passes without being offered, since it is made at the forge.
    if (IsOfferedForTask(kind) || kind == MaterialType::Steel) {
      if (backpack.HasExceptMaterialOther(kind)) {
        SwitchState(CharacterState::ToPut);
      } else {
        isCollectForTask = true;
        SetCollectState(kind);
      }
      return;
    }
    if (backpack.HasMaterial()) {
      SwitchState(CharacterState::ToPut);
      return;
    }
  }
  bool hasTarget = itemView && itemView->GetCollectMaterialProxy();
  for (auto& [kind, n] : need) {
    size_t i = static_cast<size_t>(kind);
    // A missing kind without a source means waiting for material; if everything missing is already
    // under way, only the building is waited for.
    if (i < missingByKind.size() && missingByKind[i] >= 1 && !hasTarget && !IsOfferedForTask(kind)) {
      WaitOrGatherFood(CharacterState::WaitMaterial);
      return;
    }
  }
  WaitOrGatherFood(CharacterState::WaitBuild);
}

void CharacterInfo::WaitOrGatherFood(CharacterState wait) {
  // Nothing to do for the task right now: a round of food for the tent keeps the upgrades
  // coming while tasks run.
  if (!CanGatherFood() || !GatherFood()) SwitchState(wait);
}

bool CharacterInfo::CanGatherFood() const {
  // The task's own food comes first: the tent never gives food back to a task.
  const int* taskFood = task ? task->CurNeedMaterialDic().Find(MaterialType::Food) : nullptr;
  // If the task wants 4 food and 3 are under way, 1 is still open and no round for the tent
  // starts.
  if (taskFood && *taskFood - worldInfo->GetCarryingMaterialCount(MaterialType::Food, true) > 0) return false;
  // Food only: a round for the tent never takes from a warehouse.
  return !backpack.HasMaterial() && !isToForging &&
         worldInfo->GetWarehouseMgr().GetNoMaxMaterialAndHas() == MaterialType::Food;
}

// All three parts are needed: warehouseCollectTargetType keeps its last value after a round, so by
// itself it does not prove that one is running.
bool CharacterInfo::OnFoodRound() const {
  return !isCollectForTask && warehouseCollectTargetType == MaterialType::Food &&
         (state == CharacterState::ToCollect || state == CharacterState::Collecting || state == CharacterState::ToPut);
}

bool CharacterInfo::KeepsFoodFlowing() const {
  // With a crew of kFoodCrew or more, one of them keeps bringing food to the tent while tasks
  // run, so that upgrades can be bought without leaving the schedule empty.
  int working = 0;
  for (CharacterInfo* c : worldInfo->CharacterInfoList()) {
    if (c->activeState != CharacterActiveState::InAction) continue;
    ++working;
    // One other worker on a food round is enough; this one then stays with the task.
    if (c != this && c->OnFoodRound()) return false;
  }
  return working >= kFoodCrew && CanGatherFood() &&
         worldInfo->GetWarehouseMgr().GetMaterialCount(MaterialType::Food) < CheapestUpgrade();
}

int CharacterInfo::CheapestUpgrade() const {
  // Without any priced upgrade left the largest int is returned, so the stock comparison in
  // KeepsFoodFlowing no longer stops the rounds.
  int cheapest = std::numeric_limits<int>::max();
  for (auto& t : worldInfo->GetTaskMgr().TaskInfoList()) {
    if (t->TaskType() != TaskType::LevelUpTask || t->IsMax()) continue;
    // A free level asks nothing of the tent.
    const int* food = t->MaxNeedMaterialDic().Find(MaterialType::Food);
    if (food && *food > 0) cheapest = std::min(cheapest, *food);
  }
  return cheapest;
}

bool CharacterInfo::GatherFood() {
  // Only with a free source: a round that finds none would walk the worker off for nothing.
  WorkerScene* scene = Scene();
  if (!scene || !itemView || !itemView->ItemGO()) return false;
  CollectType kind = CollectTypeFor(MaterialType::Food);
  if (kind == CollectType::Fish) {
    if (!scene->GetFishingPoint()) return false;
  } else {
    MaterialProxy* node = scene->GetMaterial(kind, itemView->ItemGO()->Position());
    // Units reserved by other workers are taken off: 3 left with 3 reserved is no free source.
    if (!node || node->GetResidueCollectCount() - node->GetReserveCount() <= 0) return false;
  }
  // The target and the flag are set before the view hears of the new collect type, because the
  // planned amount and the delivery depend on them.
  warehouseCollectTargetType = MaterialType::Food;
  isCollectForTask = false;
  SetCollectState(MaterialType::Food);
  return true;
}

// Chooses work for the warehouses when no task claims the worker: deliver a full load, rest when
// all are full, otherwise collect the kind the warehouse manager names.
void CharacterInfo::CheckWarehouse() {
  if (activeState == CharacterActiveState::WaitRescued) {
    // A worker still lying at the rescue point must not be walked anywhere.
    Log::Error("SBSBSBSBSBSBSBSBSB");
    return;
  }
  if (!worldInfo) return;
  ReleaseReservations();
  if (backpack.IsMax()) {
    SwitchState(CharacterState::ToPut);
    return;
  }
  WarehouseMgr& wh = worldInfo->GetWarehouseMgr();
  if (wh.IsAllMax()) {
    SwitchState(CharacterState::Idle);
    return;
  }
  MaterialType kind = wh.GetNoMaxMaterialAndHas();
  // A load of another kind must be delivered first, as a warehouse delivery hands in one kind and
  // drops the rest.
  if (kind != MaterialType::None && !backpack.HasExceptMaterialOther(kind)) {
    warehouseCollectTargetType = kind;
    isCollectForTask = false;
    SetCollectState(kind);
    return;
  }
  // A kind was found but the load is in the way, or no kind was found and something is still
  // carried: both deliver. Only an empty worker with no kind to fetch goes idle.
  SwitchState(kind != MaterialType::None || backpack.HasMaterial() ? CharacterState::ToPut : CharacterState::Idle);
}

// A task that does not exist counts as not complete, so the tool it stands for is treated as
// absent.
bool CharacterInfo::IsComplete(const TaskInfo* named) const { return named && named->IsComplete(); }

// Maps a material to the way of gathering it that the finished tools and the sources on the island
// allow. Wood needs both the axe and a tree, otherwise loose wood is picked up; stone works the
// same with the pickaxe and a mineral.
CollectType CharacterInfo::CollectTypeFor(MaterialType type) const {
  WorkerScene* scene = Scene();
  auto has = [scene](CollectType c) { return scene && scene->HasCollectType(c); };
  TaskMgr& tasks = worldInfo->GetTaskMgr();
  switch (type) {
    case MaterialType::Wood:
      return IsComplete(tasks.GetAxeInfo()) && has(CollectType::WoodTree) ? CollectType::WoodTree
                                                                          : CollectType::OneWood;
    case MaterialType::Stone:
      return IsComplete(tasks.GetPickaxeInfo()) && has(CollectType::Mineral) ? CollectType::Mineral
                                                                             : CollectType::OneStone;
    case MaterialType::Food: {
      bool tree = has(CollectType::FoodTree);
      bool rod = IsComplete(tasks.GetFishingRodInfo());
      // With the farm finished the order is farm, tree, then fishing if the rod is ready. Without
      // it a tree comes before fishing. When nothing fits the answer is FoodTree, even if no tree
      // stands.
      if (IsComplete(tasks.GetFarmInfo())) {
        bool farm = has(CollectType::Farm);
        if (tree || farm) return farm ? CollectType::Farm : CollectType::FoodTree;
        return rod ? CollectType::Fish : CollectType::FoodTree;
      }
      return rod && !tree ? CollectType::Fish : CollectType::FoodTree;
    }
    case MaterialType::Copper:
      return CollectType::OneCopper;
    case MaterialType::Steel:
      return CollectType::Forging;
    default:
      // A kind without a mapping leaves the collect type as it is.
      return collectState;
  }
}

void CharacterInfo::SetCollectState(MaterialType type) {
  collectState = CollectTypeFor(type);
  if (itemView) itemView->RefreshCollectState();
}

void CharacterInfo::SetCollectState(CollectType type) {
  collectState = type;
  if (itemView) itemView->RefreshCollectState();
}

// Plans how many units to gather and reserves them at the node: the smallest of what is still
// wanted, what the node has free and what fits in the backpack. With 10 needed and 4 under way, 8
// left at the node with 3 reserved, and room for 3, it is min(6, 5, 3) = 3.
int CharacterInfo::SetPrepareCollectCount() {
  MaterialType material = CollectMap::CollectTypeToMaterialType(collectState);
  MaterialProxy* node = itemView ? itemView->GetCollectMaterialProxy() : nullptr;
  WarehouseMgr& wh = worldInfo->GetWarehouseMgr();
  int wanted = 0;
  if (task && isCollectForTask) {
    const int* need = task->CurNeedMaterialDic().Find(material);
    wanted = need ? *need : 0;
  } else {
    // A round for the warehouse, also one made while a task runs.
    wanted = wh.GetMaterialMaxCount(material) - wh.GetMaterialCount(material);
  }
  int underWay = worldInfo->GetCarryingMaterialCount(material, isCollectForTask);
  // Fish have no node with a remaining count, so a fixed offer stands in; any other type without a
  // node offers 0.
  int offered = collectState == CollectType::Fish ? FISH_OFFER
                : node                            ? node->GetResidueCollectCount() - node->GetReserveCount()
                                                  : 0;
  int room = backpack.GetCanInMaterialCount(material);
  int n = std::min({wanted - underWay, offered, room});
  if (isToForging) {
    ForgingView* forge = Forge();
    if (forge) {
      // The task asks for steel, not copper, so the copper wanted comes from the forge. Its open
      // copper count then caps the plan, so that no more is brought than it still takes.
      if (collectState == CollectType::OneCopper) n = std::min({forge->NeedCount(this), offered, room});
      n = std::min(n, forge->GetNeedCopperCount());
    }
  }
  // A plan never takes less than nothing, and always replaces the previous one.
  n = std::max(0, n);
  collectCount = n;
  if (node && n > 0) node->SetReserve(this, n);
  return n;
}

// Plans a fetch from the warehouse and reserves it, so that other workers do not count on the same
// units. With 6 needed and 2 under way, 9 stored with 7 reserved, and room for 5, it is min(4, 2,
// 5) = 2. Without a task nothing is wanted, except copper for the forge.
int CharacterInfo::SetGetFromWarehouseCount() {
  MaterialType material = CollectMap::CollectTypeToMaterialType(collectState);
  WarehouseMgr& wh = worldInfo->GetWarehouseMgr();
  // The previous fetch is returned before this one is planned.
  wh.ClearReserve(this);
  getFromeWarehouseCount = 0;
  int wanted = 0;
  if (task) {
    const int* need = task->CurNeedMaterialDic().Find(material);
    wanted = (need ? *need : 0) - worldInfo->GetCarryingMaterialCount(material, true);
  }
  ForgingView* forge = isToForging ? Forge() : nullptr;
  if (forge && collectState == CollectType::OneCopper) wanted = forge->NeedCount(this);
  int spare = wh.GetMaterialCount(material) - wh.GetReserveCount(material);
  int room = backpack.GetCanInMaterialCount(material);
  int n = std::max(0, std::min({wanted, spare, room}));
  if (forge) n = std::max(0, std::min(n, forge->GetNeedCopperCount()));
  getFromeWarehouseCount = n;
  if (n > 0) wh.ReserveWarehouse(material, n, this);
  return n;
}

// Gives back both kinds of reservation, at the node and at the warehouse. The zeroed fetch count
// makes a repeated call skip the warehouse.
void CharacterInfo::ReleaseReservations() {
  if (itemView) itemView->ClearMaterialReserve();
  if (worldInfo && getFromeWarehouseCount > 0) worldInfo->GetWarehouseMgr().ClearReserve(this);
  getFromeWarehouseCount = 0;
}

// ---- arrival and deliveries

void CharacterInfo::OnArrive() {
  // The move state ends before the arrival is handled, because the handling may start the next
  // walk, which would otherwise be marked as stopped.
  SetMoveState(false);
  switch (state) {
    case CharacterState::ToWarehouse:
      GetMaterialFromWarehouse();
      break;
    case CharacterState::ToCollect:
      SwitchState(CharacterState::Collecting);
      break;
    case CharacterState::ToPut:
      DeliverLoad();
      break;
    case CharacterState::ToFillIsland:
      // The state changes first, so that the world's check finds this worker already waiting.
      SwitchState(CharacterState::WaitFillIsland);
      worldInfo->CheckToFillIsland();
      break;
    default:
      break;
  }
}

void CharacterInfo::GetMaterialFromWarehouse() {
  MaterialType material = CollectMap::CollectTypeToMaterialType(collectState);
  WarehouseMgr& wh = worldInfo->GetWarehouseMgr();
  if (!task) {
    // The task went away on the road: the fetch is returned and the worker looks again.
    ReleaseReservations();
    CheckCurHasTask();
    return;
  }
  // The stock may have shrunk since the fetch was planned: with 3 planned and 2 left, 2 are taken.
  // With none left the worker simply chooses again.
  int n = std::min(getFromeWarehouseCount, wh.GetMaterialCount(material));
  wh.ClearReserve(this);
  getFromeWarehouseCount = 0;
  if (n > 0) {
    backpack.MaterialChange(material, n);
    wh.MaterialChange(material, -n, true);
    if (itemView)
      for (int i = 0; i < n; ++i) itemView->GetMaterial(material);
  }
  if (backpack.IsMax())
    SwitchState(CharacterState::ToPut);
  else
    CheckTaskMateiral();
}

void CharacterInfo::DeliverLoad() {
  if (isToForging) {
    SubmitForging();
    // This overrides the step SubmitForging has just chosen: once the island is being filled, the
    // worker goes to the marker.
    if (worldInfo->GetTaskMgr().IsInFillIsland()) SwitchState(CharacterState::ToFillIsland);
    return;
  }
  SubmitMaterial();
  if (itemView) itemView->ClearAllCarry();
}

// The order matters: the load is handed in first, then a parked task is taken up, and last a
// running fill overrides whatever work was chosen.
void CharacterInfo::SubmitMaterial() {
  submitDic.clear();
  if (isCollectForTask)
    SubmitTaskMaterial();
  else
    SubmitWarehouseMaterial();
  if (hasNewTask) {
    task = newTask;
    hasNewTask = false;
    CheckTask();
  }
  if (worldInfo->GetTaskMgr().IsInFillIsland()) SwitchState(CharacterState::ToFillIsland);
}

void CharacterInfo::SubmitTaskMaterial() {
  if (!task && hasNewTask) {
    // The task this load was for is done; the one taken up next receives what it needs.
    task = newTask;
    hasNewTask = false;
  }
  if (!task) {
    backpack.ClearAllMaterial();
    SwitchState(CharacterState::Idle);
    return;
  }
  // The amounts are copied before anything is handed over, since deliveries may change the need
  // that is being walked. Carried kinds the task does not need are not copied and are lost when
  // the backpack is cleared.
  for (auto& [kind, n] : task->CurNeedMaterialDic())
    if (n != 0) submitDic[kind] = backpack.GetMaterialCount(kind);
  backpack.ClearAllMaterial();
  // Handing in the last unit can end the task and reset the member through OnTaskComplete, so the
  // loop keeps its own pointer and the member is tested again afterwards.
  TaskInfo* served = task;
  for (auto& [kind, n] : submitDic)
    if (n > 0) served->GetMaterial(kind, n);
  if (!task)
    SwitchState(CharacterState::Idle);
  else if (task->State() != TaskState::Making)
    CheckTaskMateiral();
}

void CharacterInfo::SubmitWarehouseMaterial() {
  MaterialType kind = warehouseCollectTargetType;
  int n = kind == MaterialType::None ? 0 : backpack.GetMaterialCount(kind);
  // The amount is read and sent before the backpack is cleared; anything carried besides the
  // target kind is dropped.
  if (n > 0) Send::SendMsg(SendType::AddWarehouseMaterial, MakeObjs(kind, n));
  backpack.ClearAllMaterial();
  if (task)
    CheckTaskMateiral();
  else
    CheckWarehouse();
}

// ---- the steel cycle

int CharacterInfo::MissingSteel() const {
  const int* need = task ? task->CurNeedMaterialDic().Find(MaterialType::Steel) : nullptr;
  // The worker's own place in the steel cycle is not steel under way for its own plan.
  int underWay = worldInfo->GetCarrySteelCount() - (isToForging ? 1 : 0);
  return (need ? *need : 0) - underWay;
}

ForgingView* CharacterInfo::Forge() const {
  WorkerScene* scene = Scene();
  return scene ? scene->GetForging() : nullptr;
}

// Setting false only drops the flag; LeaveSteelCycle is the way out that also tells the forge.
void CharacterInfo::SetToForging(bool value) {
  isToForging = value;
  if (value) CheckCanToForging();
}

// Picks the next step of the steel cycle in a fixed order: hammer if the forge allows it, else
// bring the copper already carried, else wait if no copper can be had, else go and collect some.
void CharacterInfo::CheckCanToForging() {
  ForgingView* forge = Forge();
  if (!forge) {
    // Steel asked for before the forge stands: wait until it does.
    Log::Error("steel is needed but the island has no forge");
    SwitchState(CharacterState::WaitMaterial);
    return;
  }
  ReleaseReservations();
  if (forge->CanForging(this)) {
    SwitchState(CharacterState::ToForging);
  } else if (backpack.GetMaterialCount(MaterialType::Copper) > 0) {
    SwitchState(CharacterState::ToPut);
  } else if (!IsOfferedForTask(MaterialType::Copper)) {
    SwitchState(CharacterState::WaitMaterial);
  } else {
    collectState = CollectType::OneCopper;
    if (itemView) itemView->RefreshCollectState();
  }
}

void CharacterInfo::SubmitForging() {
  int n = backpack.GetMaterialCount(MaterialType::Copper);
  Send::SendMsg(SendType::PutCopperToForging, MakeObjs(this, n));
  if (itemView) itemView->ThrowCopperToForge();
  // The copper leaves the backpack before the next check, or CheckCanToForging could send the same
  // load to the forge again.
  backpack.MaterialChange(MaterialType::Copper, -n);
  isToForging = true;
  CheckCanToForging();
}

void CharacterInfo::SetForging() {
  int heat = TaskMgr::LevelOf(worldInfo->GetTaskMgr().GetHeatInfo());
  // Each heat level above the first saves a second, down to one: level 1 takes 10 s, level 4 takes
  // 7 s, level 10 and above 1 s.
  forgingTime = std::max(1.0f, 10.0f - static_cast<float>(heat - 1));
  forgingTimer = 0;
  hammering = true;
  Send::SendMsg(SendType::ForgingStart, MakeObjs(this));
}

void CharacterInfo::FinishForging() {
  if (!hammering) return;
  // Leaving the hammer before the steel is done frees it at the forge.
  hammering = false;
  Send::SendMsg(SendType::ForgingOver, MakeObjs(this));
}

void CharacterInfo::LeaveSteelCycle() {
  if (!isToForging) return;
  // The flag is cleared before the message goes out, so that handlers no longer see this worker in
  // the cycle.
  isToForging = false;
  if (Forge()) Send::SendMsg(SendType::ForgingOver, MakeObjs(this));
}

// ---- filling, boost, moving

void CharacterInfo::SetFillIsland() {
  // A worker that is collecting or carrying is left alone; it goes to the marker after its
  // delivery, when the fill is checked again.
  if (state != CharacterState::Collecting && state != CharacterState::ToPut) SwitchState(CharacterState::ToFillIsland);
}

void CharacterInfo::SetMoveState(bool moving) {
  isMoving = moving;
  if (itemView) itemView->OnMoveStateChanged();
}

void CharacterInfo::GiveUpWalk() {
  // SwitchState does nothing for a worker that is already Idle, so the reservations are released
  // here as well.
  ReleaseReservations();
  SwitchState(CharacterState::Idle);
}

// The load is discarded, not delivered, and the worker looks for work again when the idle timer
// runs out.
void CharacterInfo::BoostComplete() {
  ReleaseReservations();
  backpack.ClearAllMaterial();
  SwitchState(CharacterState::Idle);
}

void CharacterInfo::OnStartMaking() {
  // A round of food for the tent is finished first: the making does not wait for its workers.
  if (!OnFoodRound()) SwitchState(CharacterState::Building);
}

// Null makes the worker drop the task at once and look for the world's current one, or for
// warehouse work.
void CharacterInfo::OnTaskComplete() { SetTask(nullptr); }

void CharacterInfo::OnCurTaskChange(TaskInfo* newCurTask) {
  // A worker that still has a task keeps it; the change is meant for those without one.
  if (task) return;
  // Collecting is broken off into a delivery, so that SetTask parks the new task until the load is
  // handed in.
  if (state == CharacterState::Collecting) SwitchState(CharacterState::ToPut);
  if (itemView) itemView->ClearMaterialReserve();
  SetTask(newCurTask);
}

void CharacterInfo::OnToIslandFilling() {
  // What was gathered so far is delivered first: in ToPut, SetFillIsland below leaves the worker
  // alone, and the delivery sends it to the marker.
  if (state == CharacterState::Collecting) SwitchState(CharacterState::ToPut);
  ReleaseReservations();
  SetFillIsland();
}

WorkerScene* CharacterInfo::Scene() const { return worldInfo ? worldInfo->GetWorkerScene() : nullptr; }

// Index and world key are both part of the key, so the same worker number in another world has its
// own saved state.
std::string CharacterInfo::GetBaseSaveKey() const {
  return fmt::format("Character_{0}_{1}", index, worldInfo ? worldInfo->GetSaveBaseKey() : std::string());
}

std::string CharacterInfo::GetSaveKey(std::string_view key) const { return GetBaseSaveKey() + "_" + std::string(key); }

}  // namespace islet

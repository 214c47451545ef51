/*
 * Runs one worker as a state machine driven by the frame update, the end of a walk and bus
 * messages. The deciding methods look at the task, the backpack and the warehouses, and end in a
 * state switch or in a plan handed to the planner. SwitchState runs the entry action and then
 * announces the new state on the bus. SetData comes before the worker can choose work, because the
 * backpack limit, the save key and the choices read the world kept there. A task given while the
 * worker collects or delivers is parked until TakeUpNewTask.
 */
#include "game/model/workers/CharacterInfo.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/model/bus/Send.h"
#include "game/model/store/LocalSave.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

const Send::Listener<CharacterInfo> CharacterInfo::kListeners[] = {
    {SendType::StartMaking, &CharacterInfo::OnStartMaking},
    {SendType::TaskComplete, &CharacterInfo::OnTaskComplete},
    {SendType::BoostComplete, &CharacterInfo::OnBoostComplete},
    {SendType::CurTaskChange, &CharacterInfo::OnCurTaskChange},
    {SendType::FillIslandOver, &CharacterInfo::OnFillIslandOver},
    {SendType::ToIslandFilling, &CharacterInfo::OnToIslandFilling},
    {SendType::StartFillIsland, &CharacterInfo::OnStartFillIsland},
    {SendType::CollectForWarehouse, &CharacterInfo::OnCollectForWarehouse},
};

CharacterInfo::CharacterInfo(int idx) : index(idx) {}

CharacterInfo::~CharacterInfo() { ClearMsg(); }

void CharacterInfo::InitMsg() {
  if (listening) return;
  listening = true;
  Send::RegisterAll(this, kListeners);
}

void CharacterInfo::ClearMsg() {
  if (!listening) return;
  listening = false;
  Send::UnregisterAll(this, kListeners);
}

void CharacterInfo::SetData(WorldInfo* world) {
  // The world is kept first because the backpack looks it up through this worker. The stored state
  // comes last, since restoring InAction already enters Idle and so uses the parts.
  worldInfo = world;
  // The backpack and the collecting clock are the worker's own: they work whether or not a
  // view shows it.
  backpack.SetData(this);
  collectInfo.SetData(this);
  InitCharacterState();
}

void CharacterInfo::InitCharacterState() {
  std::string key = GetSaveKey(ACTIVE_STATE);
  // Written before the read below, so worker 0 is restored as InAction whatever was stored.
  if (index == 0) LocalSave::SetString(key, EnumName(CharacterActiveState::InAction));
  std::string stored = LocalSave::GetString(key, EnumName(CharacterActiveState::None));
  auto parsed = EnumFromName<CharacterActiveState>(stored);
  if (!parsed) Log::Error(fmt::format("{0} holds an unknown active state \"{1}\", read as None", key, stored));
  // On a fresh worker None equals the initial value, so the switch returns early and neither
  // stores nor sends anything.
  SwitchActiveState(parsed.value_or(CharacterActiveState::None));
}

void CharacterInfo::LoadChanged() {
  if (worldInfo) worldInfo->RecountLoad(*this);
}

void CharacterInfo::SwitchActiveState(CharacterActiveState s) {
  if (s == activeState) return;
  activeState = s;
  LoadChanged();
  // activeState is already set here, which the entry into Idle checks. Listeners therefore hear
  // the change to Idle before the change of active state.
  if (s == CharacterActiveState::InAction) SwitchState(CharacterState::Idle);
  LocalSave::SetString(GetSaveKey(ACTIVE_STATE), EnumName(s));
  Send::SendMsg(SendType::CharacterActiveStateChange, MakeObjs(this));
}

void CharacterInfo::SwitchState(CharacterState s) {
  if (s == state) {
    // The same walk stays, unless what the load is for changed under it.
    if (s == CharacterState::ToPut && (putWalkForTask != IsCollectForTask() || putWalkToForge != IsToForging())) {
      putWalkForTask = IsCollectForTask();
      putWalkToForge = IsToForging();
      Send::SendMsg(SendType::CharacterStateChange, MakeObjs(this));
    }
    return;
  }
  // Leaving ToForging by any switch ends the forging here, while `state` still holds the old
  // value.
  if (state == CharacterState::ToForging) steelCycle.FinishForging();
  state = s;
  LoadChanged();
  stateTime = 0;
  switch (s) {
    case CharacterState::Idle:
      if (activeState != CharacterActiveState::InAction) Log::Error("?????");
      collectPlanner.ReleaseReservations();
      idleCheckTimer = 0;
      break;
    case CharacterState::Collecting:
      collectInfo.StartCollect();
      break;
    case CharacterState::WaitMaterial:
      waitMaterialTimer = 0;
      break;
    case CharacterState::ToPut:
      collectPlanner.ReleaseReservations();
      // The plan's count is cleared before the walk's purpose is noted below; those two flags are
      // what a repeated ToPut is compared with.
      collectPlanner.ClearCollectCount();
      putWalkForTask = IsCollectForTask();
      putWalkToForge = IsToForging();
      break;
    case CharacterState::WaitBuild:
      collectPlanner.ReleaseReservations();
      waitBuildCheckTimer = 0;
      break;
    case CharacterState::Building:
      collectPlanner.ReleaseReservations();
      // Building is the one state whose entry also takes the worker out of the steel cycle; the
      // waiting states leave it in.
      steelCycle.LeaveSteelCycle();
      break;
    case CharacterState::ToFillIsland:
      collectPlanner.ReleaseReservations();
      break;
    case CharacterState::ToForging:
      steelCycle.SetForging();
      break;
    default:
      break;
  }
  // Sent after the entry action, so a listener finds timers, reservations and walk purpose already
  // those of the new state.
  Send::SendMsg(SendType::CharacterStateChange, MakeObjs(this));
}

void CharacterInfo::m_Update() {
  if (activeState == CharacterActiveState::WaitRescued) return;
  float dt = Time::DeltaTime();
  stateTime += dt;
  // Counts a timer up and reports once per period. The overshoot is dropped: with a period of 0.5
  // and frames of 0.2 it fires on the third frame and starts again from 0, not 0.1.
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
      if (IsToForging() && task && steelCycle.MissingSteel() > 0)
        steelCycle.CheckCanToForging();
      else if (task)
        CheckTaskMateiral();
      else
        CheckWarehouse();
      break;
    case CharacterState::WaitBuild:
      if (reached(waitBuildCheckTimer, waitBuildCheckTime)) CheckTaskMateiral();
      break;
    case CharacterState::ToForging:
      steelCycle.Hammer(dt);
      break;
    default:
      break;
  }
}

// ---- choosing work

void CharacterInfo::SetTask(TaskInfo* t) {
  // Only a real task is parked; dropping the task takes effect at once in every state. A second
  // task given meanwhile replaces the parked one.
  if (t && (state == CharacterState::Collecting || state == CharacterState::ToPut)) {
    newTask = t;
    hasNewTask = true;
    return;
  }
  hasNewTask = false;
  // Being given the same task again keeps the worker's place in the steel cycle.
  if (t != task) steelCycle.LeaveSteelCycle();
  task = t;
  CheckTask();
}

// Only moves the parked task into `task`. Unlike SetTask it neither leaves the steel cycle nor
// looks for work, so the caller has to go on from there.
bool CharacterInfo::TakeUpNewTask() {
  if (!hasNewTask) return false;
  task = newTask;
  hasNewTask = false;
  return true;
}

void CharacterInfo::CheckTask() {
  if (task)
    CheckTaskMateiral();
  else
    CheckCurHasTask();
}

// Calls SetTask only with a task that exists, so the path back through CheckTask ends in
// CheckTaskMateiral and not here again. Without a current task the worker turns to the warehouses.
void CharacterInfo::CheckCurHasTask() {
  TaskInfo* cur = worldInfo ? worldInfo->GetTaskMgr().CurTask() : nullptr;
  if (cur) {
    SetTask(cur);
    return;
  }
  collectPlanner.SetCollectForTask(false);
  CheckWarehouse();
}

// Picks the next step for the task: deliver a full load, keep food flowing, then walk the needed
// kinds in their order and act on the first that calls for something. If none does, the worker
// waits for material or for the building to start.
void CharacterInfo::CheckTaskMateiral() {
  if (!task) {
    SwitchState(CharacterState::Idle);
    return;
  }
  // Returns the previous plan first, because a worker may hold only one reservation and a new plan
  // may follow below.
  collectPlanner.ReleaseReservations();
  if (backpack.IsMax()) {
    SwitchState(CharacterState::ToPut);
    return;
  }
  if (foodRound.KeepsFoodFlowing() && foodRound.GatherFood()) return;
  const auto& need = task->CurNeedMaterialDic();
  const int* steelNeed = need.Find(MaterialType::Steel);
  // The task wants no more steel, so the worker leaves the cycle before the kinds are looked at.
  if (IsToForging() && (!steelNeed || *steelNeed <= 0)) steelCycle.LeaveSteelCycle();
  // Units still to be fetched: a need of 5 with 3 already counted by the world gives 2. Zero or
  // less means the kind is covered. Steel is asked of the steel cycle instead.
  auto missingOf = [this](MaterialType kind, int n) {
    return kind == MaterialType::Steel ? steelCycle.MissingSteel()
                                       : n - worldInfo->GetCarryingMaterialCount(kind, true);
  };
  // The first pass leaves nothing changed when it goes through every kind: the second one
  // reuses its counts.
  std::array<int, 6> missingByKind{};
  for (auto& [kind, n] : need) {
    int missing = missingOf(kind, n);
    if (size_t i = static_cast<size_t>(kind); i < missingByKind.size()) missingByKind[i] = missing;
    if (missing <= 0) {
      // The kind is covered, but a load in the backpack is delivered before another kind is
      // considered.
      if (backpack.HasMaterial()) {
        SwitchState(CharacterState::ToPut);
        return;
      }
      continue;
    }
    // Steel goes to the planner even when it is not offered for the task.
    if (collectPlanner.IsOfferedForTask(kind) || kind == MaterialType::Steel) {
      // Loads are not mixed: a worker carrying wares of another kind delivers them before it plans
      // this one.
      if (backpack.HasExceptMaterialOther(kind)) {
        SwitchState(CharacterState::ToPut);
      } else {
        collectPlanner.PlanForTask(kind);
      }
      return;
    }
    if (backpack.HasMaterial()) {
      SwitchState(CharacterState::ToPut);
      return;
    }
  }
  bool hasTarget = collectPlanner.CollectTarget() != nullptr;
  for (auto& [kind, n] : need) {
    size_t i = static_cast<size_t>(kind);
    // Reaching this loop means the backpack is empty or nothing is needed. A kind still short by
    // one or more that is not offered leads to WaitMaterial, which checks again after 0.2 seconds;
    // with no shortage the worker waits in WaitBuild, checked every 0.5 seconds.
    if (i < missingByKind.size() && missingByKind[i] >= 1 && !hasTarget && !collectPlanner.IsOfferedForTask(kind)) {
      WaitOrGatherFood(CharacterState::WaitMaterial);
      return;
    }
  }
  WaitOrGatherFood(CharacterState::WaitBuild);
}

void CharacterInfo::WaitOrGatherFood(CharacterState wait) {
  // Nothing to do for the task right now: a round of food for the tent keeps the upgrades
  // coming while tasks run.
  if (!foodRound.CanGatherFood() || !foodRound.GatherFood()) SwitchState(wait);
}

// Chooses work without a task: a full backpack is delivered, full warehouses send the worker to
// Idle, otherwise the kind named by the warehouse manager is planned.
void CharacterInfo::CheckWarehouse() {
  if (activeState == CharacterActiveState::WaitRescued) {
    // A worker still lying at the rescue point must not be walked anywhere.
    Log::Error("SBSBSBSBSBSBSBSBSB");
    return;
  }
  if (!worldInfo) return;
  collectPlanner.ReleaseReservations();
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
  if (kind != MaterialType::None && !backpack.HasExceptMaterialOther(kind)) {
    collectPlanner.PlanForWarehouse(kind);
    return;
  }
  // A kind other than None gets here only when the backpack holds something else, so that load
  // goes first. With no kind to fetch, a loaded worker delivers and an empty one idles.
  SwitchState(kind != MaterialType::None || backpack.HasMaterial() ? CharacterState::ToPut : CharacterState::Idle);
}

// ---- arrival

void CharacterInfo::OnArrive() {
  // Listeners hear that the walk ended before they hear of the state that follows, which may start
  // the next walk.
  SetMoveState(false);
  switch (state) {
    case CharacterState::ToWarehouse:
      collectPlanner.GetMaterialFromWarehouse();
      break;
    case CharacterState::ToCollect:
      SwitchState(CharacterState::Collecting);
      break;
    case CharacterState::ToPut:
      loadDelivery.DeliverLoad();
      break;
    case CharacterState::ToFillIsland:
      // The worker already counts as waiting at the marker when the world makes its check.
      SwitchState(CharacterState::WaitFillIsland);
      worldInfo->CheckToFillIsland();
      break;
    default:
      break;
  }
}

// ---- filling, boost, moving

void CharacterInfo::SetFillIsland() {
  // A worker that is collecting or delivering is not pulled away; for it the call does nothing.
  if (state != CharacterState::Collecting && state != CharacterState::ToPut) SwitchState(CharacterState::ToFillIsland);
}

void CharacterInfo::SetMoveState(bool moving) {
  isMoving = moving;
  Send::SendMsg(SendType::CharacterMoveChange, MakeObjs(this));
}

void CharacterInfo::GiveUpWalk() {
  collectPlanner.ReleaseReservations();
  SwitchState(CharacterState::Idle);
}

void CharacterInfo::BoostComplete() {
  collectPlanner.ReleaseReservations();
  // The reservation goes back before the load is dropped, and the message about the load comes
  // last, once the worker is in Idle with an empty backpack.
  backpack.ClearAllMaterial();
  SwitchState(CharacterState::Idle);
  Send::SendMsg(SendType::CharacterLoadDropped, MakeObjs(this));
}

void CharacterInfo::OnStartMaking(const Objs&) {
  if (!InAction()) return;
  // A round of food for the tent is finished first: the making does not wait for its workers.
  if (!foodRound.OnFoodRound()) SwitchState(CharacterState::Building);
}

void CharacterInfo::OnTaskComplete(const Objs&) {
  // The null task is not deferred, so this also discards a parked one and looks for new work
  // immediately.
  if (InAction()) SetTask(nullptr);
}

void CharacterInfo::OnBoostComplete(const Objs&) {
  if (InAction()) BoostComplete();
}

void CharacterInfo::OnCurTaskChange(const Objs& objs) {
  if (!InAction()) return;
  auto* newCurTask = ReadObj<TaskInfo*>(objs, 0);
  // A worker that still has a task keeps it; only one without a task reacts to the change.
  if (task) return;
  // Collecting is cut short and what was gathered is delivered. SetTask then finds the state ToPut
  // and parks the new task until that is done.
  if (state == CharacterState::Collecting) SwitchState(CharacterState::ToPut);
  collectPlanner.ClearMaterialReserve();
  SetTask(newCurTask ? *newCurTask : nullptr);
}

void CharacterInfo::OnFillIslandOver(const Objs&) {
  if (InAction()) SwitchState(CharacterState::Idle);
}

void CharacterInfo::OnToIslandFilling(const Objs&) {
  if (!InAction()) return;
  // A collecting worker switches to ToPut, which SetFillIsland respects, so it delivers first;
  // workers in other states, except those already in ToPut, head for the marker.
  if (state == CharacterState::Collecting) SwitchState(CharacterState::ToPut);
  collectPlanner.ReleaseReservations();
  SetFillIsland();
}

void CharacterInfo::OnStartFillIsland(const Objs&) {
  if (InAction()) SwitchState(CharacterState::IslandFilling);
}

void CharacterInfo::OnCollectForWarehouse(const Objs&) {
  if (InAction()) CheckWarehouse();
}

WorkerScene* CharacterInfo::Scene() const { return worldInfo ? worldInfo->GetWorkerScene() : nullptr; }

// Joins index and world key so that workers of different worlds store apart: index 2 in a world
// with key "W" saves its active state under "Character_2_W_CharacterActiveState".
std::string CharacterInfo::GetBaseSaveKey() const {
  return fmt::format("Character_{0}_{1}", index, worldInfo ? worldInfo->GetSaveBaseKey() : std::string());
}

std::string CharacterInfo::GetSaveKey(std::string_view key) const { return GetBaseSaveKey() + "_" + std::string(key); }

}  // namespace islet

/*
 * Routes world-level messages and the frame to the one loaded world and its view port. InitMsg
 * registers the handlers, which unpack a message's arguments and pass them to the world's tasks,
 * warehouses, forge, fill or areas. Loading takes two steps, LoadWorldData for the state and then
 * LoadWorld for the view that shows it, and dropping goes the other way round. The cycle index
 * travels through the store: it is written there first, and LoadWorldData reads it back to choose
 * which world to build.
 */
#include "game/model/world/WorldMgr.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/production/Forge.h"
#include "game/model/world/FillDig.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldViewPort.h"

namespace islet {

// A handler missing from this table is never called; registering and unregistering both walk it,
// so the two cannot drift apart.
const Send::Listener<WorldMgr> WorldMgr::kListeners[] = {
    {SendType::ClearWorld, &WorldMgr::OnClearWorld},
    {SendType::GetNewTask, &WorldMgr::OnGetNewTask},
    {SendType::RefreshTask, &WorldMgr::OnRefreshTask},
    {SendType::ToNextWorld, &WorldMgr::OnToNextWorld},
    {SendType::TaskComplete, &WorldMgr::OnTaskComplete},
    {SendType::FillIslandOver, &WorldMgr::OnFillIslandOver},
    {SendType::UnlockNewIsLand, &WorldMgr::OnUnlockNewIsLand},
    {SendType::ToIslandFilling, &WorldMgr::OnToIslandFilling},
    {SendType::StartFillIsland, &WorldMgr::OnStartFillIsland},
    {SendType::UnlockWarehouse, &WorldMgr::OnUnlockWarehouse},
    {SendType::ShowNewCharacter, &WorldMgr::OnShowNewCharacter},
    {SendType::AddWarehouseMaterial, &WorldMgr::OnAddWarehouseMaterial},
    {SendType::RefreshResidueMaterial, &WorldMgr::OnRefreshResidueMaterial},
    {SendType::ForgingOver, &WorldMgr::OnForgingOver},
    {SendType::ForgingStart, &WorldMgr::OnForgingStart},
    {SendType::PutCopperToForging, &WorldMgr::OnPutCopperToForging},
};

WorldMgr::WorldMgr() = default;
// Defined here because WorldInfo and WorldViewPort are only declared in the header, and deleting
// them needs the full types.
WorldMgr::~WorldMgr() = default;

void WorldMgr::SetViewPort(std::unique_ptr<WorldViewPort> port) { viewPort = std::move(port); }

void WorldMgr::InitMsg() {
  Send::RegisterAll(this, kListeners);
}

void WorldMgr::ClearMsg() {
  Send::UnregisterAll(this, kListeners);
}

void WorldMgr::SetLogWorldIndex(int index) {
  logWorldIndex = index;
  LocalSave::SetInt(CUR_SELECT_WORLD, index);
}

void WorldMgr::LoadWorldData() {
  // The view refers to the state about to be replaced: it goes first.
  if (viewPort && viewPort->HasView()) {
    Log::Warning("LoadWorldData: a world view is still loaded; it is cleared first");
    viewPort->DropView();
  }
  // The time scale is touched only when Freeze had stopped the clock, so a load that follows no
  // freeze leaves the current scale alone.
  if (frozen) {
    frozen = false;
    Time::SetTimeScale(1);
  }
  // The index goes back to the store at once, so that the store and the world built below agree on
  // the cycle.
  SetLogWorldIndex(LocalSave::GetIntIn(CUR_SELECT_WORLD, 0, 0, kMaxCycle));
  worldInfo = std::make_unique<WorldInfo>(logWorldIndex);
  // Runs after the assignment, so code that asks for CurWorldInfo while the data loads finds the
  // new world, not the one it replaced.
  worldInfo->SetData();
}

void WorldMgr::LoadWorld(int worldIndex) {
  if (viewPort) viewPort->LoadView(worldIndex, worldInfo.get());
}

void WorldMgr::Freeze() {
  // The flag skips the update and the scale stops the clock; both are needed, as m_Update goes on
  // being called. LoadWorldData undoes the two together.
  frozen = true;
  Time::SetTimeScale(0);
}

void WorldMgr::m_Update() {
  if (frozen) return;
  // The logic runs first, so the view shows the state of this same frame.
  if (worldInfo) worldInfo->m_Update();
  if (viewPort) viewPort->UpdateView();
}

void WorldMgr::m_LateUpdate() {
  if (worldInfo) worldInfo->UpdateRises(Time::DeltaTime());
}

// Logs the ignored message by name. The handlers for the residue recount, the forge and the start
// of a fill test the pointer themselves and stay silent.
bool WorldMgr::HasWorld(const char* message) const {
  if (worldInfo) return true;
  Log::Warning(std::string(message) + " ignored: no world is loaded");
  return false;
}

void WorldMgr::DropWorld() {
  // The view refers to the world's state, so it must be gone before that state is destroyed.
  if (viewPort) viewPort->DropWorld();
  worldInfo.reset();
}

void WorldMgr::OnClearWorld(const Objs&) { DropWorld(); }

void WorldMgr::OnRefreshResidueMaterial(const Objs&) {
  if (worldInfo) worldInfo->RefreshResidueMaterial();
}

void WorldMgr::OnPutCopperToForging(const Objs& objs) {
  auto* worker = ReadObj<CharacterInfo*>(objs, 0);
  auto* count = ReadObj<int>(objs, 1);
  // Both arguments must have been read; a message lacking either does nothing.
  if (worldInfo && worker && count) worldInfo->GetForge().OnPutCopperToForging(*worker, *count);
}

void WorldMgr::OnForgingStart(const Objs& objs) {
  auto* worker = ReadObj<CharacterInfo*>(objs, 0);
  if (worldInfo && worker) worldInfo->GetForge().OnForgingStart(*worker);
}

void WorldMgr::OnForgingOver(const Objs& objs) {
  auto* worker = ReadObj<CharacterInfo*>(objs, 0);
  if (worldInfo && worker) worldInfo->GetForge().OnForgingOver(*worker);
}

void WorldMgr::OnGetNewTask(const Objs& objs) {
  if (!HasWorld("GetNewTask")) return;
  if (auto* task = ReadObj<TaskInfo*>(objs, 0)) worldInfo->GetTaskMgr().AddScheduleTask(*task);
}

void WorldMgr::OnRefreshTask(const Objs&) {
  if (!HasWorld("RefreshTask")) return;
  worldInfo->GetTaskMgr().RefreshAllTask();
}

void WorldMgr::OnToNextWorld(const Objs&) {
  if (!HasWorld("ToNextWorld")) return;
  int next = logWorldIndex + 1;
  DropWorld();
  // Must come before LoadWorldData, which takes the index from the store: without it the old cycle
  // would load again. Going on from cycle 3 stores 4, so the new state lives under "World4".
  SetLogWorldIndex(next);
  LoadWorldData();
  // The scene template is the same for every cycle; only the saved state differs.
  LoadWorld(0);
}

void WorldMgr::OnStartFillIsland(const Objs&) {
  if (worldInfo) worldInfo->GetFillDig().StartDig();
}

void WorldMgr::OnTaskComplete(const Objs& objs) {
  if (!HasWorld("TaskComplete")) return;
  auto* read = ReadObj<TaskInfo*>(objs, 0);
  // Two tests: the argument may not be readable, and the task pointer it holds may be null.
  if (!read || !*read) return;
  TaskInfo* task = *read;
  TaskMgr& taskMgr = worldInfo->GetTaskMgr();
  // Only the task numbered 100 above the progress index moves the progress on: at index 7 that is
  // task 107. Any other task completes without touching it.
  if (task->TaskId() == taskMgr.CreateProgressIndex() + 100) taskMgr.NextCreateProgress();
  taskMgr.RefreshAllTask();
  Send::SendMsg(SendType::RefreshResidueMaterial);
  // Taken out last, so the finished task is still in the schedule while RefreshAllTask runs.
  taskMgr.RemoveTaskFromSchedule(task);
}

void WorldMgr::OnFillIslandOver(const Objs&) {
  if (!HasWorld("FillIslandOver")) return;
  worldInfo->GetTaskMgr().SetFillLandTask(false);
}

void WorldMgr::OnUnlockNewIsLand(const Objs& objs) {
  if (!HasWorld("UnlockNewIsLand")) return;
  // An index out of range is logged by GetAreaInfo and comes back null, so no area is unlocked.
  if (auto* index = ReadObj<int>(objs, 0))
    if (AreaInfo* area = worldInfo->GetAreaInfo(*index)) area->Unlock();
}

void WorldMgr::OnToIslandFilling(const Objs&) {
  if (!HasWorld("ToIslandFilling")) return;
  // Raises the fill flag that OnFillIslandOver lowers again.
  worldInfo->GetTaskMgr().SetFillLandTask(true);
}

void WorldMgr::OnUnlockWarehouse(const Objs& objs) {
  if (!HasWorld("UnlockWarehouse")) return;
  if (auto* type = ReadObj<MaterialType>(objs, 0)) worldInfo->GetWarehouseMgr().WarehouseUnlock(*type);
}

void WorldMgr::OnShowNewCharacter(const Objs&) {
  if (!HasWorld("ShowNewCharacter")) return;
  worldInfo->ShowNewCharacter();
}

void WorldMgr::OnAddWarehouseMaterial(const Objs& objs) {
  if (!HasWorld("AddWarehouseMaterial")) return;
  auto* type = ReadObj<MaterialType>(objs, 0);
  auto* count = ReadObj<int>(objs, 1);
  if (type && count) worldInfo->GetWarehouseMgr().MaterialChange(*type, *count, true);
}

}  // namespace islet

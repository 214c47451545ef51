/*
 * Brings a level up in two phases: world data, scene view and camera are loaded within the call,
 * and a static callback finishes the job after kSettleDelay. Init and the Replay message both end
 * in the same load, but only Init places the environment and reads the stored numbers. The delayed
 * step keeps nothing from the load and asks the singletons again, so it acts on whichever world is
 * current when it runs.
 */
#include "game/boot/LevelMgr.h"

#include <limits>

#include "engine/core/Node.h"
#include "game/view/camera/CameraMgr.h"
#include "game/boot/Launch.h"
#include "game/model/store/LocalSave.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/time/OfflineMgr.h"
#include "game/model/bus/Send.h"
#include "game/model/framework/ToolMgr.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

const Send::Listener<LevelMgr> LevelMgr::kListeners[] = {
    {SendType::Replay, &LevelMgr::OnReplay},
};

void LevelMgr::Init() {
  InitMsg();
  m_Start();
  // Past the last level is the first again (SetLevel); below the first is no level.
  SetLevel(LocalSave::GetIntIn(LEVEL, 1, 1, std::numeric_limits<int>::max()));
  SetLogLevel(LocalSave::GetIntIn(LOG_LEVEL, 1, 1, kMaxLogLevel));
  LoadLevel();
}

void LevelMgr::InitMsg() { Send::RegisterAll(this, kListeners); }

void LevelMgr::ClearMsg() { Send::UnregisterAll(this, kListeners); }

void LevelMgr::OnReplay(const Objs&) { LoadLevel(); }

void LevelMgr::m_Start() {
  if (envTF.Get()) return;
  Node* env = ObjectPool::Instance().Get("Env", false);
  // With no node envTF stays empty, so a later call tries again.
  if (!env) return;
  env->SetPosition(Vector3::Zero());
  env->SetEulerAngles(Vector3::Zero());
  envTF.Reset(env);
}

void LevelMgr::SetLevel(int value) {
  // Any number past the end restarts at 1 instead of wrapping by remainder: 3 stays 3, 4 gives 1
  // and 5 also gives 1, not 2. The wrapped value is the one stored.
  if (value >= MAX_LEVEL + 1) value = 1;
  m_level = value;
  LocalSave::SetInt(LEVEL, value);
}

void LevelMgr::SetLogLevel(int value) {
  m_log_level = value;
  LocalSave::SetInt(LOG_LEVEL, value);
}

void LevelMgr::LoadLevel() {
  WorldMgr& worlds = WorldMgr::Instance();
  worlds.LoadWorldData();
  worlds.LoadWorld(worlds.GetCurWorldIndex());
  CameraMgr::Instance().InitCamera();
  ToolMgr::DelayCallBack(&LevelMgr::Settle, kSettleDelay);
}

void LevelMgr::Settle() {
  OfflineMgr::Instance().OnPause(false);
  // The bus runs its listeners before the send returns, so the link handling is over when the
  // rescan below begins.
  Send::SendMsg(SendType::CheckLink);
  // The links have given way: only now does the graph match the world that was loaded.
  if (Launch::HasInstance()) Launch::Instance()->RefreshNavMesh();
  Send::SendMsg(SendType::RefreshNavMesh);
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return;
  if (TaskInfo* task = world->GetTaskMgr().CurTask()) Send::SendMsg(SendType::CurTaskChange, MakeObjs(task));
}

}  // namespace islet

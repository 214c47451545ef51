#pragma once
// The world most benchmarks start from: a fresh store in a temporary directory, the shipped
// tables, the object pool and the loaded world logic; everything torn down with the registry.
#include "app/TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "game/model/store/LocalSave.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/refdata/RefDataMgr.h"
#include "game/model/workers/CollectMap.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet::bench {

class BenchWorld {
 public:
  BenchWorld() {
    Log::SetConsoleEnabled(false);
    SingletonRegistry::Get().Reset();
    LocalSave::Open(dir.Path());
    CollectMap::InitMaterialHeavyDic();
    RefDataMgr::LoadAllNow();
    ObjectPool::Instance().Init();
    WorldMgr::Instance().Init();
    WorldMgr::Instance().LoadWorldData();
  }
  ~BenchWorld() {
    SingletonRegistry::Get().Reset();
    LocalSave::Close();
  }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  TaskMgr& Tasks() { return WorldMgr::Instance().CurWorldInfo()->GetTaskMgr(); }

 private:
  app::TempDir dir;
};

}  // namespace islet::bench

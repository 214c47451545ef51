#pragma once
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

// The loaded world's managers as the HUD and its windows read them: always the current world,
// never a copy taken earlier, so a view outlives a world switch without dangling. Each is null
// while no world is loaded.
struct CurWorld {
  static WorldInfo* Info() { return WorldMgr::Instance().CurWorldInfo(); }
  static TaskMgr* Tasks() {
    WorldInfo* w = Info();
    return w ? &w->GetTaskMgr() : nullptr;
  }
  static WarehouseMgr* Warehouses() {
    WorldInfo* w = Info();
    return w ? &w->GetWarehouseMgr() : nullptr;
  }
};

}  // namespace islet

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/workers/WorkerEnums.h"
#include "game/model/workers/WorkerLoad.h"
#include "game/model/world/ResidueMaterial.h"

namespace islet {

class AD_CharacterInfo;
class AreaInfo;
class FillDig;
class Forge;
class CharacterInfo;
class RefWorld;
class TaskMgr;
class WarehouseMgr;
class WorkerScene;

// The logic state of one world (one island cycle): its areas, workers, tasks, warehouses, forge
// and the dig of a fill,
// built from the world row 0 and the store under the key prefix "World" + index. It answers
// the world-wide questions of workers and tasks (how much of a material is under way, who is
// next to be rescued, whether everybody waits to fill the island). Owned by WorldMgr.
class WorldInfo {
 public:
  // Builds the areas and workers of the world row 0; a missing row (logged) gives an empty
  // world.
  explicit WorldInfo(int index);
  ~WorldInfo();
  WorldInfo(const WorldInfo&) = delete;
  WorldInfo& operator=(const WorldInfo&) = delete;

  // Loads areas, tasks, workers, the hired worker (which starts following its offer) and the
  // warehouses, in this order; then the workers on the island start listening, in list order.
  void SetData();
  void ClearData() {}
  // The task manager's frame (making timers), then each worker's, in list order.
  void m_Update();
  // One frame of the rise of newly unlocked land; the world manager runs it after the frame's
  // animations, where the land's rise ends.
  void UpdateRises(float dt);

  // Offers the hired worker: active, not yet listening. The hired worker calls these three
  // as its offer shows, is watched and ends.
  void CreateADCharacter();
  // Adds the hired worker to the worker list (once).
  void HireAD_Character();
  // Takes the hired worker out of the list, stops its listening and drops its load and its own
  // reservations.
  void RecycleADCharacter();
  // The area with that index; null (logged) when out of range.
  AreaInfo* GetAreaInfo(int index) const;
  int GetUnlockAreaCount() const;
  // Ordinary workers that are on the island (waiting to be rescued or working).
  int GetActiveCharacterCount() const;
  // The first ordinary worker not yet on the island; null when all are.
  CharacterInfo* GetNextReserveCharacter() const;
  bool HasWaitRescued() const;
  // Brings the next reserve worker to the island to be rescued (it starts listening, then the
  // views hear CreateCharacter); nothing without one.
  void ShowNewCharacter();
  // Posts StartFillIsland when no working worker is anywhere but at the fill marker.
  void CheckToFillIsland();
  // Units of the kind under way for that purpose: carried by working workers collecting for it
  // (copper for the forge left out), reserved on nodes, reserved at the warehouses.
  int GetCarryingMaterialCount(MaterialType type, bool isForTask) const;
  // Steel under way: one per worker in the steel cycle plus steel carried.
  int GetCarrySteelCount() const { return loadSum.steel; }
  // Working workers, and those of them on a round of food for the tent other than `worker`.
  int GetWorkingCount() const { return loadSum.working; }
  int GetOthersOnFoodRound(const CharacterInfo& worker) const;
  // Takes the worker's share of the sums above again after a change of its load, plan, steel
  // cycle or state; every change of those calls it.
  void RecountLoad(const CharacterInfo& worker);
  // The sums above as a scan over every listed worker reads them; what the kept sums must
  // always equal.
  WorkerLoad ScanLoads() const;
  const WorkerLoad& KeptLoads() const { return loadSum; }
  void RefreshCharacterBackpackLimit();

  std::string GetSaveBaseKey() const;
  std::string GetSaveKey(std::string_view key) const { return GetSaveBaseKey() + std::string(key); }

  // The island's material as last counted: offered by some node (or the fishing water), and
  // the units of it reserved on nodes.
  bool IslandHasMaterial(MaterialType type) const { return residue.HasMaterial(type); }
  int IslandReserveCount(MaterialType type) const { return residue.GetMaterialReserveCount(type); }
  // Counts the island's material again (RefreshResidueMaterial).
  void RefreshResidueMaterial() { residue.RefreshResidueMaterial(); }

  // The scene the workers walk in (not owned); the world view installs it while bound, null
  // otherwise.
  void SetWorkerScene(WorkerScene* scene) { workerScene = scene; }
  WorkerScene* GetWorkerScene() const { return workerScene; }

  int WorldIndex() const { return worldIndex; }
  const RefWorld* GetRefWorld() const { return refWorld; }
  islet::TaskMgr& GetTaskMgr() { return *taskMgr; }
  islet::WarehouseMgr& GetWarehouseMgr() { return *warehouseMgr; }
  islet::Forge& GetForge() { return *forge; }
  islet::FillDig& GetFillDig() { return *fillDig; }
  islet::AD_CharacterInfo& GetADCharacterInfo() { return *adCharacterInfo; }
  const std::vector<std::unique_ptr<AreaInfo>>& AreaInfoList() const { return areaInfoList; }
  // Ordinary workers in index order, then the hired worker while it is hired.
  const std::vector<CharacterInfo*>& CharacterInfoList() const { return characterInfoList; }

 private:
  int worldIndex;
  const RefWorld* refWorld;
  std::unique_ptr<islet::TaskMgr> taskMgr;
  std::unique_ptr<islet::WarehouseMgr> warehouseMgr;
  std::unique_ptr<islet::Forge> forge;
  std::unique_ptr<islet::FillDig> fillDig;
  std::unique_ptr<islet::AD_CharacterInfo> adCharacterInfo;
  std::vector<std::unique_ptr<AreaInfo>> areaInfoList;
  std::vector<std::unique_ptr<CharacterInfo>> characters;
  std::vector<CharacterInfo*> characterInfoList;
  ResidueMaterial residue{areaInfoList};
  WorkerScene* workerScene = nullptr;
  // Each worker's counted share by index (the hired worker's last) and their sum.
  std::vector<WorkerLoad> loads;
  WorkerLoad loadSum;
  bool adListed = false;
};

}  // namespace islet

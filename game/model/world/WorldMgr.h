#pragma once
#include <memory>

#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"
#include "game/model/framework/Singleton.h"

namespace islet {

class WorldInfo;
class WorldViewPort;

// Owns the one loaded world: its logic state (WorldInfo), loaded from the store, and the port
// of its scene (WorldViewPort, which the boot hands over), which it tells when to load, run and
// drop the world template's view. It forwards the frame to the world, and is the first
// listener of the world-level messages that tie tasks, warehouses, island filling and new
// workers to the world's logic. Every handler tolerates a world not loaded; without a port the
// world runs headless.
class WorldMgr : public Singleton<WorldMgr> {
 public:
  static constexpr int WORLD_COUNT = 1;
  static constexpr const char* CUR_SELECT_WORLD = "CurSelectWorld";
  // The most world cycles a store may say were played, far past any player's.
  static constexpr int kMaxCycle = 1000000;

  WorldMgr();
  ~WorldMgr();

  void Init() { InitMsg(); }
  // Takes the port of the world's scene (the boot's, before InitMsg); null: headless.
  void SetViewPort(std::unique_ptr<WorldViewPort> port);
  void InitMsg();
  void Clear() { ClearMsg(); }
  void ClearMsg();

  // Reads the cycle index (written back) and builds the world's logic state under its prefix.
  // A view still bound to the state it replaces is cleared first.
  void LoadWorldData();
  // Has the port take the world template "World_<worldIndex>" from the pool (folder "World",
  // position kept) and bind a new WorldView to it and the loaded world. A view still loaded is
  // cleared first, so its listeners never run twice. A missing template is logged by the pool
  // and leaves no view; without a port nothing is loaded.
  void LoadWorld(int worldIndex);
  // The number of the world template to load: there is one.
  int GetCurWorldIndex() const { return 0; }
  WorldInfo* CurWorldInfo() const { return worldInfo.get(); }
  // The port of the world's scene; null: headless. Its node and view are asked for from the
  // view side (WorldViewHost::CurWorldView).
  WorldViewPort* ViewPort() const { return viewPort.get(); }
  // The cycle count.
  int GetRinne() const { return logWorldIndex; }
  int LogWorldIndex() const { return logWorldIndex; }
  // Sets the cycle index and stores it under "CurSelectWorld".
  void SetLogWorldIndex(int index);
  // Stops the loaded world until the next LoadWorldData: its update is skipped and the game
  // clock stands still (walks, work, timers and scaled routines), so that nothing it does
  // writes the store again after a restart erased it. Real-time animations go on.
  void Freeze();
  bool IsFrozen() const { return frozen; }
  // The world's frame, then the view's.
  void m_Update();
  // After the frame's animations: the rise of newly unlocked land (it ends with the land's
  // rising animation).
  void m_LateUpdate();

 private:
  // The listeners, in registration order; InitMsg and ClearMsg walk the same table.
  static const Send::Listener<WorldMgr> kListeners[];

  bool HasWorld(const char* message) const;
  void DropWorld();

  void OnClearWorld(const Objs& objs);
  void OnGetNewTask(const Objs& objs);
  void OnRefreshTask(const Objs& objs);
  void OnToNextWorld(const Objs& objs);
  void OnTaskComplete(const Objs& objs);
  void OnFillIslandOver(const Objs& objs);
  void OnUnlockNewIsLand(const Objs& objs);
  void OnToIslandFilling(const Objs& objs);
  void OnStartFillIsland(const Objs& objs);
  void OnUnlockWarehouse(const Objs& objs);
  void OnShowNewCharacter(const Objs& objs);
  void OnAddWarehouseMaterial(const Objs& objs);
  void OnRefreshResidueMaterial(const Objs& objs);
  void OnPutCopperToForging(const Objs& objs);
  void OnForgingStart(const Objs& objs);
  void OnForgingOver(const Objs& objs);

  std::unique_ptr<WorldInfo> worldInfo;
  // Declared after the state it shows, so that it goes first.
  std::unique_ptr<WorldViewPort> viewPort;
  int logWorldIndex = 0;
  bool frozen = false;
};

}  // namespace islet

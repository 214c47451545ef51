#pragma once
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CharacterInfo;
class TaskMgr;

// The collecting clock of a worker: how long one cycle on a kind of node lasts, how many
// units it yields, by kind and by the levels of the tool and time upgrades, and what the
// worker does after each cycle. Owned by its worker; runs only while the worker is Collecting.
class CollectInfo {
 public:
  // Seconds of one cycle: 3 s for loose material, fruit and farm plots, 4 s for copper; trees,
  // rocks and fishing shorten with the "Felling time", "Digging time" and "Fishing time"
  // levels down to 0.2 s. Forging keeps `previous` (at least 0.2 s).
  static float CollectingTimeOf(CollectType type, TaskMgr& taskMgr, float previous);
  // Units of one cycle before the worker's own cap: the "Axe", "Pickaxe" and "fishing rod"
  // levels for trees, rocks and fishing, else 1; Forging keeps `previous`.
  static int UnitsPerCycleOf(CollectType type, TaskMgr& taskMgr, int previous);

  // Keeps the worker (not owned).
  void SetData(CharacterInfo* worker);
  // Restarts the clock for the worker's collect kind.
  void StartCollect();
  void SetCollectTime();
  // One frame: at the end of a cycle, the cycle's units go into the backpack; a full backpack
  // or a used-up plan sends the worker to deliver, a lost node makes it plan again.
  void CollectUpdate(float dt);
  void SetOnceCollectCount();
  void Collect();
  void CollectContinueCheck();

  float CollectingTime() const { return collectingTime; }
  int OnceCollectCount() const { return onceCollectCount; }

 private:
  float collectingTime = 3;
  float collectingTimer = 0;
  CharacterInfo* itemInfo = nullptr;
  int onceCollectCount = 1;
};

}  // namespace islet

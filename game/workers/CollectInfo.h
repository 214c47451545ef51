#pragma once
#include "game/workers/WorkerEnums.h"

namespace islet {

class TaskMgr;

// The collecting clock of a worker: how long one cycle on a kind of node lasts and how many
// units it yields, by kind and by the levels of the tool and time upgrades.
class CollectInfo {
 public:
  // Seconds of one cycle: 3 s for loose material, fruit and farm plots, 4 s for copper; trees,
  // rocks and fishing shorten with the "Felling time", "Digging time" and "Fishing time"
  // levels down to 0.2 s. Forging keeps `previous` (at least 0.2 s).
  static float CollectingTimeOf(CollectType type, TaskMgr& taskMgr, float previous);
  // Units of one cycle before the worker's own cap: the "Axe", "Pickaxe" and "fishing rod"
  // levels for trees, rocks and fishing, else 1; Forging keeps `previous`.
  static int UnitsPerCycleOf(CollectType type, TaskMgr& taskMgr, int previous);
};

}  // namespace islet

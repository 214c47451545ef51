#pragma once
#include "engine/core/OrderedMap.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CharacterInfo;

// What a worker does with its load at the end of its ToPut walk: copper of the steel cycle
// goes into the forge, a load for the task to the task (what the task does not need is
// dropped), a load for the warehouses to the warehouse of its kind. A task that arrived
// during the walk is taken up once the load is handed over.
class LoadDelivery {
 public:
  explicit LoadDelivery(CharacterInfo& worker) : owner(worker) {}

  // Arrival with a load (the walk of ToPut).
  void DeliverLoad();

 private:
  void SubmitMaterial();
  void SubmitTaskMaterial();
  void SubmitWarehouseMaterial();

  CharacterInfo& owner;
  OrderedMap<MaterialType, int> submitDic;
};

}  // namespace islet

/*
 * Turns a worker's present state into numbers that can be added to a sum and later taken out again
 * by the same amounts.
 */
#include "game/model/workers/WorkerLoad.h"

#include "game/model/workers/CharacterInfo.h"

namespace islet {

WorkerLoad WorkerLoad::Of(const CharacterInfo& worker) {
  WorkerLoad load;
  if (worker.ActiveState() != CharacterActiveState::InAction) return load;
  bool forging = worker.IsToForging();
  auto& row = load.carrying[worker.IsCollectForTask() ? 1 : 0];
  for (size_t m = 0; m < row.size(); ++m) {
    auto type = static_cast<MaterialType>(m);
    if (!(type == MaterialType::Copper && forging)) row[m] = worker.GetCarryingMaterialCount(type);
  }
  // A worker in the cycle without steel in hand counts 1, as does one out of it carrying 1 steel.
  load.steel = (forging ? 1 : 0) + worker.GetCarryingMaterialCount(MaterialType::Steel);
  load.working = 1;
  load.onFoodRound = worker.FoodRound().OnFoodRound() ? 1 : 0;
  return load;
}

// Subtracting the very load added earlier restores the sums exactly, as every field is a plain
// integer.
WorkerLoad& WorkerLoad::Add(const WorkerLoad& o, int sign) {
  for (size_t p = 0; p < carrying.size(); ++p)
    for (size_t m = 0; m < carrying[p].size(); ++m) carrying[p][m] += sign * o.carrying[p][m];
  steel += sign * o.steel;
  working += sign * o.working;
  onFoodRound += sign * o.onFoodRound;
  return *this;
}

}  // namespace islet

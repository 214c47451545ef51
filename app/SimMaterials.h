#pragma once
#include "game/model/workers/WorkerEnums.h"

namespace islet::app {

// The materials the simulator's dump and trace list, in their order, and the kinds that have
// a warehouse (Steel has none).
inline constexpr MaterialType kSimMaterials[] = {MaterialType::Wood, MaterialType::Stone, MaterialType::Food,
                                                 MaterialType::Copper, MaterialType::Steel};
inline constexpr MaterialType kSimWarehouseKinds[] = {MaterialType::Wood, MaterialType::Stone, MaterialType::Food,
                                                      MaterialType::Copper};

}  // namespace islet::app

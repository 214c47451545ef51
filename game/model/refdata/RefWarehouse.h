#pragma once
#include "game/model/refdata/RefLimitRow.h"

namespace islet {

// Warehouse limits per material, read by the warehouses of every world: the limit of a
// warehouse whose task is at level L is BaseLimit + LimitMul x (L - 1).
class RefWarehouse : public RefLimitRow<RefWarehouse> {
 public:
  static constexpr const char* kClassName = "RefWarehouse";
};

}  // namespace islet

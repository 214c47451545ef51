#pragma once
#include "game/model/refdata/RefBase.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

// A per-material limit row: the limit at level L is BaseLimit + LimitMul x (L - 1).
// Shared by the backpack and the warehouse tables, which have the same columns.
template <class D>
class RefLimitRow : public RefRow<D, MaterialType> {
 public:
  static constexpr const char* kKeyName = "MaterialType";

  islet::MaterialType MaterialType = islet::MaterialType::None;
  int BaseLimit = 0;
  int LimitMul = 0;

  void LoadByLine(const RowCells& value, int lineNumber) override {
    RefBase::LoadByLine(value, lineNumber);
    MaterialType = this->template GetEnum<islet::MaterialType>("MaterialType");
    BaseLimit = this->GetInt("BaseLimit");
    LimitMul = this->GetInt("LimitMul");
  }
};

}  // namespace islet

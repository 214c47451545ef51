/*
 * Copies a shop row's four columns into fields, after handing the cells to the base class.
 */
#include "game/model/refdata/RefShop.h"

namespace islet {

void RefShop::LoadByLine(const RowCells& value, int lineNumber) {
  RefBase::LoadByLine(value, lineNumber);
  ItemId = GetInt("ItemId");
  UnLockType = GetEnum<islet::UnLockType>("UnLockType");
  Param = GetInt("Param");
  Desc = GetString("Desc");
}

}  // namespace islet

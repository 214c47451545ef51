/*
 * Reads a unit row's numeric id and text part into fields.
 */
#include "game/model/refdata/RefUnits.h"

namespace islet {

void RefUnits::LoadByLine(const RowCells& value, int lineNumber) {
  RefBase::LoadByLine(value, lineNumber);
  UnitsID = GetInt("UnitsID");
  Part = GetString("Part");
}

}  // namespace islet

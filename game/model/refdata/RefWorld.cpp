/*
 * Fills a world row by column name, once the base loader has handled the same line.
 */
#include "game/model/refdata/RefWorld.h"

namespace islet {

void RefWorld::LoadByLine(const RowCells& value, int lineNumber) {
  RefBase::LoadByLine(value, lineNumber);
  ItemId = GetInt("ItemId");
  LandCount = GetInt("LandCount");
  CharacterCount = GetInt("CharacterCount");
  Cost = GetInt("Cost");
}

}  // namespace islet

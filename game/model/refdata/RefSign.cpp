/*
 * Reads the day, reward type and amount of one sign-in row into its fields.
 */
#include "game/model/refdata/RefSign.h"

namespace islet {

void RefSign::LoadByLine(const RowCells& value, int lineNumber) {
  RefBase::LoadByLine(value, lineNumber);
  Day = GetInt("Day");
  RewardType = GetEnum<islet::RewardType>("RewardType");
  RewardNum = GetInt("RewardNum");
}

}  // namespace islet

#pragma once
#include "game/model/refdata/RefBase.h"

namespace islet {

// A world row: how many areas the island has and how many ordinary workers it brings.
// The game reads the row with key 0.
class RefWorld : public RefRow<RefWorld, int> {
 public:
  static constexpr const char* kClassName = "RefWorld";
  static constexpr const char* kKeyName = "ItemId";

  int ItemId = 0;
  int LandCount = 0;
  int CharacterCount = 0;
  int Cost = 0;  // authored, not used by the game

  void LoadByLine(const RowCells& value, int line) override;
};

}  // namespace islet

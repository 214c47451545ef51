#pragma once
#include <string>

#include "game/model/refdata/RefBase.h"

namespace islet {

// A number-unit row (the suffix of large numbers). Its table is not loaded at start-up.
class RefUnits : public RefRow<RefUnits, int> {
 public:
  static constexpr const char* kClassName = "RefUnits";
  static constexpr const char* kKeyName = "UnitsID";

  int UnitsID = 0;
  std::string Part;

  void LoadByLine(const RowCells& value, int line) override;
};

}  // namespace islet

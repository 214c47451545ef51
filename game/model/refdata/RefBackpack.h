#pragma once
#include "game/model/refdata/RefLimitRow.h"

namespace islet {

// Backpack limits per material. Loaded at start-up; the backpack itself uses its own constants.
class RefBackpack : public RefLimitRow<RefBackpack> {
 public:
  static constexpr const char* kClassName = "RefBackpack";
};

}  // namespace islet

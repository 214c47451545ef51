#pragma once
#include "game/ui/BaseWindowWrapper.h"

namespace islet {

// The material counters above the full-screen windows, opened on entering the Main state. Only the window itself exists so far: its counters come with the HUD.
class NumericalWindow : public BaseWindowWrapper<NumericalWindow> {
 public:
  static constexpr const char* kTypeName = "NumericalWindow";
};

}  // namespace islet

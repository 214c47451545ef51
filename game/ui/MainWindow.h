#pragma once
#include "game/ui/BaseWindowWrapper.h"

namespace islet {

// The HUD (counters, build and upgrade buttons), opened on entering the Main state. Only the window itself exists so far: its controls come with the HUD.
class MainWindow : public BaseWindowWrapper<MainWindow> {
 public:
  static constexpr const char* kTypeName = "MainWindow";
};

}  // namespace islet

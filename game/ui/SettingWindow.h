#pragma once
#include "game/ui/BaseWindowWrapper.h"

namespace islet {

// The settings window: a plain window with no content of its own; nothing opens it yet.
class SettingWindow : public BaseWindowWrapper<SettingWindow> {
 public:
  static constexpr const char* kTypeName = "SettingWindow";
};

}  // namespace islet

#pragma once
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

// The pause window: a plain window with no content of its own; nothing opens it yet.
class PauseWindow : public BaseWindowWrapper<PauseWindow> {
 public:
  static constexpr const char* kTypeName = "PauseWindow";
};

}  // namespace islet

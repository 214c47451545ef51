#pragma once
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

// The daily sign-in window: a plain window with no content of its own; nothing opens it yet.
class SignWindow : public BaseWindowWrapper<SignWindow> {
 public:
  static constexpr const char* kTypeName = "SignWindow";
};

}  // namespace islet

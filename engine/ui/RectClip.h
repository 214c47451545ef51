#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace islet {

// Clips the UI below its node to the node's rectangle (a scroll view's viewport): parts of
// children outside it are neither drawn nor hit by pointers. No properties.
class RectClip : public ComponentBase<RectClip, Behaviour> {
 public:
  static constexpr const char* kTypeName = "RectClip";
};

}  // namespace islet

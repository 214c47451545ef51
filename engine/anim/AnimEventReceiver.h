#pragma once
#include <string>

namespace islet {

// A component that hears the clip events of the animator on its own node (the felling
// blow of a worker's model, for example). The animator calls every receiver on its node,
// in component order, after its state advanced for the frame.
class AnimEventReceiver {
 public:
  virtual ~AnimEventReceiver() = default;
  virtual void OnAnimEvent(const std::string& eventName) = 0;
};

}  // namespace islet

#pragma once
#include <string>

#include "engine/anim/AnimEventReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace islet {

// Relays the clip events of a worker's model to the bus: the felling and mining clips raise
// "OnceFell" at each blow, and the worker view whose model it is reacts (an effect, a shake
// of the tree). It sits next to the model's animator.
class AnimCallBack : public ComponentBase<AnimCallBack, Behaviour>, public AnimEventReceiver {
 public:
  static constexpr const char* kTypeName = "AnimCallBack";

  // Sends OnceFell with this scene node.
  void OnceFell();
  void OnAnimEvent(const std::string& eventName) override;
};

}  // namespace islet

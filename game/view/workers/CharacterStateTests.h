#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "game/model/workers/CharacterState.h"

namespace islet {

// Mirrors a worker's state on its scene object, so that an inspector (the state dump, the
// desktop window) can read it from the node alone. Set by the worker's view every frame.
class CharacterStateTests : public ComponentBase<CharacterStateTests, Behaviour> {
 public:
  static constexpr const char* kTypeName = "CharacterStateTests";
  CharacterState State = CharacterState::None;
};

}  // namespace islet

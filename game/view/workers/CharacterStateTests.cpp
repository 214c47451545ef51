/*
 * Registers the state mirror as a component with the engine.
 */
#include "game/view/workers/CharacterStateTests.h"

#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(CharacterStateTests);

}  // namespace islet

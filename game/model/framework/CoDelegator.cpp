/*
 * Registers the routine host CoDelegator as a component type of the engine.
 */
#include "game/model/framework/CoDelegator.h"

#include "engine/core/ComponentRegistry.h"

namespace islet {
ISLET_REGISTER_COMPONENT(CoDelegator);
}  // namespace islet

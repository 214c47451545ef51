/*
 * Registers NumericalWindow with the component registry; its class is entirely in the header.
 */
#include "game/ui/NumericalWindow.h"

#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(NumericalWindow);

}  // namespace islet

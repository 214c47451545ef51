/*
 * Registers the sign-in window as a component; its behaviour comes from the base.
 */
#include "game/view/ui/SignWindow.h"

#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(SignWindow);

}  // namespace islet

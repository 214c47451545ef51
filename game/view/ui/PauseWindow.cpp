/*
 * Registers the window type as a component and adds no behaviour.
 */
#include "game/view/ui/PauseWindow.h"

#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(PauseWindow);

}  // namespace islet

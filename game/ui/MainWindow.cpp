/*
 * Registers MainWindow with the component registry; its class is entirely in the header.
 */
#include "game/ui/MainWindow.h"

#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(MainWindow);

}  // namespace islet

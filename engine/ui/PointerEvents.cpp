/*
 * Registers the relay component; its forwarding is defined inline in the header.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(PointerEvents);

}  // namespace islet

/*
 * Registers the clip marker, which hit testing recognises by type name.
 */
#include "engine/ui/RectClip.h"

#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(RectClip);

}  // namespace islet

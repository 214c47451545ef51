/*
 * Registers the settings window as a component; nothing else happens here.
 */
#include "game/ui/SettingWindow.h"

#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(SettingWindow);

}  // namespace islet

/*
 * Fills a window's settings from its template's JSON properties, reading the enumerations by name
 * through ReadEnum and the rest directly.
 */
#include "game/view/ui/WindowInfo.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace islet {

ISLET_REGISTER_COMPONENT(WindowInfo);

namespace {
// Reads an enumeration stored by name; an unknown name is warned about and the default kept.
template <class E>
void ReadEnum(const nlohmann::json& props, std::string_view key, E& out) {
  std::string name;
  // Returning early leaves `out` untouched, so the initial value from the class stands.
  if (!ReadProp(props, key, name, WindowInfo::kTypeName)) return;
  if (auto v = EnumFromName<E>(name))
    out = *v;
  else
    Log::Warning("WindowInfo: unknown " + std::string(key) + " \"" + name + "\", default kept");
}
}  // namespace

void WindowInfo::Load(const nlohmann::json& props) {
  // The member's type picks the name table: "Scale" is valid for openAnimType, but here it is
  // unknown, so a warning is logged and Normal stays.
  ReadEnum(props, "windowType", windowType);
  ReadEnum(props, "openAnimType", openAnimType);
  ReadEnum(props, "closeAnimType", closeAnimType);
  ReadProp(props, "animTime", animTime, kTypeName);
  ReadProp(props, "closeOnEmpty", closeOnEmpty, kTypeName);
  ReadProp(props, "mask", mask, kTypeName);
  ReadProp(props, "defaultPos", defaultPos, kTypeName);
  ReadProp(props, "openPos", openPos, kTypeName);
  ReadProp(props, "group", group, kTypeName);
}

}  // namespace islet

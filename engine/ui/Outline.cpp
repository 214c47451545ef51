/*
 * Registers the outline component and fills its colour and width from template properties, naming
 * its type in each read.
 */
#include "engine/ui/Outline.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(Outline);

void Outline::Load(const nlohmann::json& props) {
  ReadProp(props, "color", color_, kTypeName);
  ReadProp(props, "width", width_, kTypeName);
}

}  // namespace islet

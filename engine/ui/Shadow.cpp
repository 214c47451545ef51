/*
 * Registers the drop shadow component and reads its colour and offset from template properties,
 * naming its type in each read.
 */
#include "engine/ui/Shadow.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(Shadow);

void Shadow::Load(const nlohmann::json& props) {
  ReadProp(props, "effectColor", effectColor_, kTypeName);
  ReadProp(props, "effectDistance", effectDistance_, kTypeName);
}

}  // namespace islet

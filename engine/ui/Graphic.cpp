/*
 * Works out the drawn colour afresh on each call, so changes of tint or group opacity need no
 * notification, and loads the colour and raycast flag from template properties.
 */
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/ui/OpacityGroup.h"

namespace islet {

Color Graphic::DisplayColor() const {
  Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
  c.a *= OpacityGroup::EffectiveAlpha(GetNode());
  return c;
}

void Graphic::LoadGraphic(const nlohmann::json& props, const char* context) {
  ReadProp(props, "color", color_, context);
  ReadProp(props, "raycastTarget", raycastTarget_, context);
}

}  // namespace islet

/*
 * Fills a text element from its template properties, the shared graphic ones first, and turns the
 * alignment name into its enum value.
 */
#include "engine/ui/UiText.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace islet {

ISLET_REGISTER_COMPONENT(UiText);

void UiText::Load(const nlohmann::json& props) {
  LoadGraphic(props, kTypeName);
  ReadProp(props, "text", text_, kTypeName);
  ReadProp(props, "fontSize", fontSize_, kTypeName);
  std::string align;
  if (ReadProp(props, "align", align, kTypeName)) {
    // An unknown name keeps the current alignment and only logs.
    if (auto a = EnumFromName<TextAlign>(align))
      align_ = *a;
    else
      Log::Warning(std::string(kTypeName) + ": unknown align " + align);
  }
}

}  // namespace islet

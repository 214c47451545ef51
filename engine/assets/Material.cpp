/*
 * Fills a Material from its JSON object through the shared loader, which does the caching; name
 * and path come from the requested path, not the document.
 */
#include "engine/assets/Material.h"

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonProps.h"

namespace islet {

std::shared_ptr<const Material> Material::Load(std::string_view resourcePath) {
  return JsonAsset::LoadObject<Material>(
      resourcePath, "Material", [&](Material& m, const nlohmann::json& doc, const std::string& context) {
        m.name = JsonAsset::LastSegment(resourcePath);
        m.path = std::string(resourcePath);
        // The result is ignored, since white is a valid outcome.
        ReadProp(doc, "color", m.color, context);
        return true;
      });
}

}  // namespace islet

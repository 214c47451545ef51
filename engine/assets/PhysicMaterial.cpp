/*
 * Fills a PhysicMaterial through the shared JSON loader, taking its identity from the requested
 * path and its two numbers from the document.
 */
#include "engine/assets/PhysicMaterial.h"

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonProps.h"

namespace islet {

std::shared_ptr<const PhysicMaterial> PhysicMaterial::Load(std::string_view resourcePath) {
  return JsonAsset::LoadObject<PhysicMaterial>(
      resourcePath, "Physic material", [&](PhysicMaterial& m, const nlohmann::json& doc, const std::string& context) {
        m.name = JsonAsset::LastSegment(resourcePath);
        m.path = std::string(resourcePath);
        // An empty object is accepted too and gives friction 0.6 and bounciness 0.
        ReadProp(doc, "friction", m.friction, context);
        ReadProp(doc, "bounciness", m.bounciness, context);
        return true;
      });
}

}  // namespace islet

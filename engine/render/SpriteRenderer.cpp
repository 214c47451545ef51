/*
 * Loads a sprite renderer's tint and sprite, looking the sprite up by name in the atlas.
 */
#include "engine/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace islet {

ISLET_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Load(const nlohmann::json& props) {
  if (ReadProp(props, "sprite", spriteName_, kTypeName)) {
    sprite_ = SpriteAtlas::Find(spriteName_);
    // The name is kept after a failed lookup, with a null sprite_.
    if (!sprite_) Log::Warning(std::string(kTypeName) + ": sprite " + spriteName_ + " not found");
  }
  ReadProp(props, "color", color_, kTypeName);
}

}  // namespace islet

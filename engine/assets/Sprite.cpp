/*
 * Builds sprites from an atlas's JSON and finds them by full path. Load fills the name map once
 * per cached atlas, and Find cuts a path at its last slash, loads the atlas before it and passes
 * the rest to Get. Handles are shared, so a sprite outlives its atlas while someone holds it.
 */
#include "engine/assets/Sprite.h"

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonProps.h"
#include "engine/core/Log.h"

namespace islet {

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(std::string_view resourcePath) {
  return JsonAsset::LoadObject<SpriteAtlas>(
      resourcePath, "Atlas", [&](SpriteAtlas& atlas, const nlohmann::json& doc, const std::string& context) {
        auto sprites = doc.find("sprites");
        if (sprites == doc.end() || !sprites->is_object()) {
          Log::Error(context + " has no \"sprites\" object");
          return false;
        }
        for (const auto& [name, entry] : sprites->items()) {
          std::string where = context + " sprite " + name;
          if (!entry.is_object()) {
            Log::Warning(where + " is not an object, skipped");
            continue;
          }
          auto s = std::make_shared<Sprite>();
          s->name = name;
          s->atlas = std::string(resourcePath);
          // The results are ignored because each key is optional: an empty entry {} gives a white
          // 64 by 64 "rect" with no label or image.
          ReadProp(entry, "color", s->color, where);
          ReadProp(entry, "size", s->size, where);
          ReadProp(entry, "shape", s->shape, where);
          ReadProp(entry, "label", s->label, where);
          ReadProp(entry, "image", s->image, where);
          atlas.sprites_.emplace(name, std::move(s));
        }
        return true;
      });
}

SpriteHandle SpriteAtlas::Find(std::string_view spritePath) {
  size_t slash = spritePath.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return nullptr;
  // The path already carries its folder, so "Atlas/UI/Wood" loads "Atlas/UI" with nothing put in
  // front.
  auto atlas = Load(spritePath.substr(0, slash));
  return atlas ? atlas->Get(spritePath.substr(slash + 1)) : nullptr;
}

SpriteHandle SpriteAtlas::Get(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace islet

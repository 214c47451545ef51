#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ContentRoot.h"
#include "engine/assets/Material.h"
#include "engine/assets/PhysicMaterial.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Node.h"

namespace islet {

// Loading an asset of kind T by resource path, for code generic over the kind (the game's
// Load_Asset<T>). Each specialisation gives the handle type and a Load that returns an empty
// handle (null / nothing) when the asset is missing or unusable.
template <class T>
struct AssetLoader;

// Node templates: the cached template, owned by the storage root.
template <>
struct AssetLoader<Node> {
  using Handle = Node*;
  static Handle Load(std::string_view path) { return TemplateLoader::Load(path); }
};

// Sprites: "Atlas/UI/Wood" is the sprite Wood of the atlas Atlas/UI.
template <>
struct AssetLoader<Sprite> {
  using Handle = SpriteHandle;
  static Handle Load(std::string_view path) { return SpriteAtlas::Find(path); }
};

template <>
struct AssetLoader<Material> {
  using Handle = MaterialHandle;
  static Handle Load(std::string_view path) { return Material::Load(path); }
};

template <>
struct AssetLoader<PhysicMaterial> {
  using Handle = PhysicMaterialHandle;
  static Handle Load(std::string_view path) { return PhysicMaterial::Load(path); }
};

// Text assets: the whole text.
template <>
struct AssetLoader<std::string> {
  using Handle = std::optional<std::string>;
  static Handle Load(std::string_view path) { return ContentRoot::ReadText(path); }
};

}  // namespace islet

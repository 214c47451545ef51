#pragma once
#include <map>
#include <string>

#include "engine/assets/Material.h"
#include "engine/assets/PhysicMaterial.h"
#include "engine/assets/Sprite.h"
#include "game/model/framework/Singleton.h"

namespace islet {

// Keeps the sprites and materials the views ask for by name, so each is loaded once per run
// (the world view's translucent stand-in, the icons of the windows). The caches are keyed by
// the asset name alone: the first path that loaded a name serves it from then on. A failed
// load is logged by the loader and not cached.
class AssetMgr : public Singleton<AssetMgr> {
 public:
  // The sprite path + "/" + assetName ("Atlas/UI", "Wood"), or null.
  SpriteHandle GetSprite(const std::string& path, const std::string& assetName);
  // The render material path + "/" + assetName ("Materials", "Lucency"), or null.
  MaterialHandle GetMaterial(const std::string& path, const std::string& assetName);
  // The physics material path + "/" + assetName, or null.
  PhysicMaterialHandle GetPhysicMaterial(const std::string& path, const std::string& assetName);

 private:
  std::map<std::string, SpriteHandle> spriteDic;
  std::map<std::string, MaterialHandle> materialDic;
  std::map<std::string, PhysicMaterialHandle> physicMaterialDic;
};

}  // namespace islet

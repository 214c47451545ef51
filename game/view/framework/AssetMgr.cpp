/*
 * Serves sprites and materials from one map per asset type and goes to LocalAssetMgr only on a
 * miss; the getters differ just in the type and map they hand to a shared template.
 */
#include "game/view/framework/AssetMgr.h"

#include "game/model/framework/LocalAssetMgr.h"

namespace islet {
namespace {

template <class T>
typename AssetLoader<T>::Handle Cached(std::map<std::string, typename AssetLoader<T>::Handle>& dic,
                                       const std::string& path, const std::string& assetName) {
  if (auto it = dic.find(assetName); it != dic.end()) return it->second;
  auto asset = LocalAssetMgr::Instance().Load_Asset<T>(path, assetName);
  // A null result is not stored, so the next request for that name tries the load again.
  if (asset) dic.emplace(assetName, asset);
  return asset;
}

}  // namespace

SpriteHandle AssetMgr::GetSprite(const std::string& path, const std::string& assetName) {
  return Cached<Sprite>(spriteDic, path, assetName);
}

MaterialHandle AssetMgr::GetMaterial(const std::string& path, const std::string& assetName) {
  return Cached<Material>(materialDic, path, assetName);
}

PhysicMaterialHandle AssetMgr::GetPhysicMaterial(const std::string& path, const std::string& assetName) {
  return Cached<PhysicMaterial>(physicMaterialDic, path, assetName);
}

}  // namespace islet

/*
 * Builds the resource path for each kind of asset and looks it up. The template loaders share
 * LoadTemplate and differ only in prefix and failure text, while table text, sprites and music go
 * to ContentRoot or SpriteAtlas directly. A miss is logged here and still handed back as an empty
 * result, so callers must test for it.
 */
#include "game/model/framework/LocalAssetMgr.h"

#include "engine/assets/ContentRoot.h"

namespace islet {
namespace {

// The template at `path`, logging `failure` + path when there is none.
Node* LoadTemplate(const std::string& path, const char* failure) {
  Node* tpl = TemplateLoader::Load(path);
  // The path is appended as it is, so failure has to end in a space.
  if (!tpl) Log::Error(failure + path);
  return tpl;
}

}  // namespace

std::optional<std::string> LocalAssetMgr::Load_RefData(const std::string& path) {
  auto text = ContentRoot::ReadText(path);
  if (!text) Log::Error("Failed Load_RefData from " + path);
  return text;
}

Node* LocalAssetMgr::Load_Prefab(const std::string& name) {
  return LoadTemplate("Prefab/" + name, "Failed Load_Prefab from ");
}

Node* LocalAssetMgr::Load_UI(const std::string& name) {
  return LoadTemplate(std::string(basic_ui) + "Win_" + name, "Failed UIPrb_Local from ");
}

Node* LocalAssetMgr::Load_UIPrefab(const std::string& name) {
  return LoadTemplate(std::string(basic_ui) + "Prefab/" + name, "Failed Load_UIPrefab from ");
}

SpriteHandle LocalAssetMgr::Load_UISprite(const std::string& pack, const std::string& name) {
  SpriteHandle sprite = SpriteAtlas::Find("Atlas/" + pack + "/" + name);
  // The line names the sprite but not its pack.
  if (!sprite) Log::Error("Load_UISprite: sprite = " + name + ", failed!");
  return sprite;
}

std::optional<std::string> LocalAssetMgr::Load_Music(const std::string& name) {
  std::string path = std::string(basic_music) + name;
  // Resolve serves only as an existence test; the caller gets the content path built above.
  if (!ContentRoot::Resolve(path)) {
    Log::Error("Failed Load_Music from " + path);
    return std::nullopt;
  }
  return path;
}

}  // namespace islet

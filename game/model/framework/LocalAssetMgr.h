#pragma once
#include <optional>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "game/model/framework/Singleton.h"

namespace islet {

// The game's asset loader: turns a kind of asset and a name into a resource path under the
// content folder ("ui/Win_" + window, "Prefab/" + group/template, "Atlas/" + pack/sprite, ...),
// loads it, and reports what is missing in one logged line. Every loader returns the asset or
// nothing (null); none throws. Templates returned are the cached originals, owned by the
// engine's storage root: callers copy them (Node::Clone) and never change them.
class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr const char* basic_ui = "ui/";
  static constexpr const char* basic_refdata = "refdata/";
  static constexpr const char* basic_music = "Sound/";

  // The text of a reference table at `path` ("refdata/task"), or nothing, logged as
  // "Failed Load_RefData from <path>".
  std::optional<std::string> Load_RefData(const std::string& path);
  // The template "Prefab/" + name ("World/World_0"), or null with an error naming the path.
  Node* Load_Prefab(const std::string& name);
  // The window template "ui/Win_" + name, or null ("Failed UIPrb_Local from <path>").
  Node* Load_UI(const std::string& name);
  // The window part "ui/Prefab/" + name, or null ("Failed Load_UIPrefab from <path>").
  Node* Load_UIPrefab(const std::string& name);
  // The sprite `name` of the atlas "Atlas/<pack>", or null
  // ("Load_UISprite: sprite = <name>, failed!").
  SpriteHandle Load_UISprite(const std::string& pack, const std::string& name);
  // The resource path of the audio clip "Sound/" + name, or nothing
  // ("Failed Load_Music from <path>"). Nothing is played, so no clip is decoded.
  std::optional<std::string> Load_Music(const std::string& name);

  // The asset of kind T at path + "/" + name (Node, Sprite, Material, PhysicMaterial or
  // std::string for text), or an empty handle ("Failed Load_Asset from <path>/<name>").
  template <class T>
  typename AssetLoader<T>::Handle Load_Asset(const std::string& path, const std::string& name) {
    std::string full = path + "/" + name;
    auto asset = AssetLoader<T>::Load(full);
    if (!asset) Log::Error("Failed Load_Asset from " + full);
    return asset;
  }
};

}  // namespace islet

/*
 * Walks the sprites of Atlas/UI and reports each picture that cannot be drawn. ImageAtlas::Find
 * answers first; only when it finds nothing is the atlas loaded by name, to tell a sprite the
 * atlas lacks from an atlas that cannot be loaded. An empty reason means the picture is there.
 */
#include "app/PictureCheck.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentRoot.h"
#include "engine/assets/ImageAtlas.h"
#include "engine/assets/JsonAsset.h"

namespace islet::app {

std::vector<std::string> CheckPictures() {
  std::vector<std::string> missing;
  // The sprite atlas is read as a document so that every entry is seen, in the file's order.
  auto doc = JsonAsset::Read("Atlas/UI");
  if (!doc || !doc->is_object() || !doc->contains("sprites") || !(*doc)["sprites"].is_object()) return missing;
  for (const auto& [name, entry] : (*doc)["sprites"].items()) {
    if (!entry.is_object() || !entry.contains("image") || !entry["image"].is_string()) continue;
    std::string image = entry["image"].get<std::string>();
    size_t slash = image.rfind('/');
    // The pack is all before the last slash: icons/hud/coin gives icons/hud. Without a slash,
    // image is its own pack, and slash + 1 below wraps to 0, so the message names it whole.
    std::string pack = slash == std::string::npos ? image : image.substr(0, slash);
    std::string what;
    if (auto found = ImageAtlas::Find(image)) {
      auto file = ContentRoot::Resolve(found->atlas->ImagePath());
      std::error_code ec;
      if (!file || !std::filesystem::is_regular_file(*file, ec)) what = found->atlas->ImagePath() + " is missing";
    } else if (ImageAtlas::Load("Atlas/" + pack)) {
      what = fmt::format("Atlas/{0}.json has no {1}", pack, image.substr(slash + 1));
    } else {
      what = fmt::format("Atlas/{0}.json is missing or unreadable", pack);
    }
    if (!what.empty()) missing.push_back(fmt::format("Atlas/UI sprite {0}: picture {1} not drawn ({2})", name, image, what));
  }
  return missing;
}

}  // namespace islet::app

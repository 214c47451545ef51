/*
 * Turns a picture reference into the rectangle it fills in an atlas image. Load checks the JSON
 * description and fills a map from sprite name to region, with JsonAsset keeping the finished
 * atlas; Find splits a reference, loads the atlas it names and asks Get for the region. A fault in
 * the required header keys refuses the whole atlas, while a fault in one sprite or border drops
 * just that entry.
 */
#include "engine/assets/ImageAtlas.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonProps.h"
#include "engine/core/Log.h"

namespace islet {
namespace {

// Four numbers, or nothing.
std::optional<std::array<float, 4>> Four(const nlohmann::json& v) {
  if (!v.is_array() || v.size() != 4) return std::nullopt;
  std::array<float, 4> out{};
  for (size_t i = 0; i < 4; ++i) {
    if (!v[i].is_number()) return std::nullopt;
    out[i] = v[i].get<float>();
  }
  return out;
}

}  // namespace

std::shared_ptr<const ImageAtlas> ImageAtlas::Load(std::string_view resourcePath) {
  return JsonAsset::LoadObject<ImageAtlas>(
      resourcePath, "Image atlas", [&](ImageAtlas& atlas, const nlohmann::json& doc, const std::string& context) {
        auto sprites = doc.find("sprites");
        // The size has to be read before the loop, which tests each rectangle against it.
        if (!ReadProp(doc, "image", atlas.image_, context) || !ReadProp(doc, "size", atlas.size_, context) ||
            sprites == doc.end() || !sprites->is_object()) {
          Log::Error(context + " needs \"image\", \"size\" and a \"sprites\" object");
          return false;
        }
        const nlohmann::json* borders = nullptr;
        if (auto b = doc.find("borders"); b != doc.end() && b->is_object()) borders = &*b;
        for (const auto& [name, entry] : sprites->items()) {
          auto r = Four(entry);
          // Touching the far edge is allowed: in an image 256 wide, x 200 with w 56 ends at 256
          // and passes, w 57 is skipped. An offset may be zero, a width or height may not.
          if (!r || (*r)[0] < 0 || (*r)[1] < 0 || (*r)[2] <= 0 || (*r)[3] <= 0 || (*r)[0] + (*r)[2] > atlas.size_.x ||
              (*r)[1] + (*r)[3] > atlas.size_.y) {
            Log::Warning(context + " sprite " + name + " is not [x, y, w, h] inside the image, skipped");
            continue;
          }
          ImageRegion region{(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
          if (borders) {
            if (auto it = borders->find(name); it != borders->end()) {
              auto e = Four(*it);
              // The comparison is strict so that a middle part remains to stretch: for w 32, left
              // 16 and right 16 are refused, 15 and 16 leave one pixel. With a refused border the
              // sprite is still added, with all borders zero.
              if (e && (*e)[0] >= 0 && (*e)[1] >= 0 && (*e)[2] >= 0 && (*e)[3] >= 0 && (*e)[0] + (*e)[2] < region.w &&
                  (*e)[1] + (*e)[3] < region.h) {
                region.left = (*e)[0];
                region.top = (*e)[1];
                region.right = (*e)[2];
                region.bottom = (*e)[3];
              } else {
                Log::Warning(context + " border of " + name + " is not [left, top, right, bottom] inside it, ignored");
              }
            }
          }
          atlas.regions_.emplace(name, region);
        }
        return true;
      });
}

std::optional<ImageAtlas::Found> ImageAtlas::Find(std::string_view reference) {
  size_t slash = reference.rfind('/');
  // Splits at the last slash, so "A/B/C" means sprite "C" of "Atlas/A/B"; "/Panel" and "Skin/" are
  // refused because one half would be empty.
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == reference.size()) return std::nullopt;
  auto atlas = Load("Atlas/" + std::string(reference.substr(0, slash)));
  if (!atlas) return std::nullopt;
  auto region = atlas->Get(reference.substr(slash + 1));
  if (!region) return std::nullopt;
  return Found{atlas, *region};
}

std::optional<ImageRegion> ImageAtlas::Get(std::string_view name) const {
  auto it = regions_.find(name);
  if (it == regions_.end()) return std::nullopt;
  return it->second;
}

}  // namespace islet

#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"

namespace islet {

// Where a picture lies in an image atlas, in pixels from the image's top left, and the widths
// of the borders that keep their size when it is stretched (left, top, right, bottom; all zero
// for a picture that simply scales).
struct ImageRegion {
  float x = 0, y = 0, w = 0, h = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Sliced() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// The description of a PNG atlas under the content root, content/Atlas/<pack>.json:
//   {"image": "Atlas/Icons.png", "size": [W, H], "sprites": {"Wood": [x, y, w, h], ...},
//    "borders": {"Panel": [left, top, right, bottom], ...}}
// "borders" is optional (the skin's panels and buttons have them, icons do not). Only the
// description is read here: the headless engine never decodes the image; a renderer does.
// A file that is not such an object is an error naming its path and gives no atlas; a sprite
// whose rectangle is not four numbers inside the image is skipped with a warning.
class ImageAtlas {
 public:
  // The atlas at the resource path ("Atlas/Skin"), loaded once and cached; null when missing
  // (silently) or malformed (logged).
  static std::shared_ptr<const ImageAtlas> Load(std::string_view resourcePath);

  // The region of "<pack>/<name>" ("Skin/Panel" → atlas "Atlas/Skin", sprite "Panel"), with
  // the atlas it lies in; nothing when either is missing. Nothing is logged.
  struct Found {
    std::shared_ptr<const ImageAtlas> atlas;
    ImageRegion region;
  };
  static std::optional<Found> Find(std::string_view reference);

  std::optional<ImageRegion> Get(std::string_view name) const;
  // The image's resource path ("Atlas/Skin.png") and its size in pixels.
  const std::string& ImagePath() const { return image_; }
  Vector2 Size() const { return size_; }
  size_t Count() const { return regions_.size(); }

 private:
  std::string image_;
  Vector2 size_;
  std::map<std::string, ImageRegion, std::less<>> regions_;
};

}  // namespace islet

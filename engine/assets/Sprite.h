#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace islet {

// A named picture of an atlas. The headless engine has no bitmaps: a sprite carries what a
// renderer needs to draw a stand-in (a filled shape of a colour and a size).
struct Sprite {
  std::string name;   // "Wood"
  std::string atlas;  // the atlas's resource path, "Atlas/UI"
  Color color = Color::White();
  Vector2 size{64, 64};
  std::string shape = "rect";  // "rect" or "circle"
  std::string label;           // a word drawn on pictures that differ only in colour ("Axe")
  // The picture in a PNG atlas a renderer draws in place of the stand-in, as "<pack>/<name>"
  // ("Skin/Panel", "Icons/Wood"; see ImageAtlas); empty for a stand-in only. While that
  // picture is missing the stand-in (shape, colour, label) is drawn.
  std::string image;
};
using SpriteHandle = std::shared_ptr<const Sprite>;

// An atlas file, content/Atlas/<pack>.json:
//   {"sprites": {"Wood": {"color": "#8B5A2B", "size": [64, 64], "shape": "rect", "label": "",
//                         "image": "Icons/Wood"}, ...}}
// Every key of a sprite is optional. A sprite whose entry is not an object is skipped with a
// warning naming the atlas; a file that is not an object with a "sprites" object is an error
// naming the path and gives no atlas.
class SpriteAtlas {
 public:
  // The atlas at the resource path ("Atlas/UI"), loaded once and cached; null when missing
  // (silently) or malformed (logged).
  static std::shared_ptr<const SpriteAtlas> Load(std::string_view resourcePath);

  // The sprite of a full sprite path, atlas path and sprite name joined by the last "/"
  // ("Atlas/UI/Wood"); null when the atlas or the sprite is missing. Nothing is logged for a
  // missing one: callers report in their own words.
  static SpriteHandle Find(std::string_view spritePath);

  // The sprite of that name in this atlas, or null.
  SpriteHandle Get(std::string_view name) const;
  size_t Count() const { return sprites_.size(); }

 private:
  std::map<std::string, SpriteHandle, std::less<>> sprites_;
};

}  // namespace islet

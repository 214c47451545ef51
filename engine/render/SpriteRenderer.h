#pragma once
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace islet {

// A sprite drawn in the world, facing the camera at its node (a marker, an icon over a
// building). Like the UI image it keeps the sprite by its full path ("Atlas/UI/Wood") plus the
// resolved sprite when there is one.
//
// Template properties: "sprite" (full path), "color" ("#FFFFFF").
class SpriteRenderer : public ComponentBase<SpriteRenderer, Behaviour> {
 public:
  static constexpr const char* kTypeName = "SpriteRenderer";

  const std::string& SpriteName() const { return spriteName_; }
  const SpriteHandle& GetSprite() const { return sprite_; }
  void SetSprite(std::string name, SpriteHandle sprite = nullptr) {
    spriteName_ = std::move(name);
    sprite_ = std::move(sprite);
  }
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

  void Load(const nlohmann::json& props) override;

 private:
  std::string spriteName_;
  SpriteHandle sprite_;
  Color color_ = Color::White();
};

}  // namespace islet

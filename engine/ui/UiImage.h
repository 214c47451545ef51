#pragma once
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace islet {

// How a filled image shows its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumInfo<FillMethod> {
  static constexpr std::pair<FillMethod, std::string_view> kEntries[] = {
      {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}};
};

// A picture in a UI layer: a sprite, named by its full path ("Atlas/UI/Wood"), drawn over the
// node's rectangle and tinted by the colour. The name is what counts; the resolved sprite is
// kept when the loader has found it (null otherwise, and then a renderer draws a plain
// rectangle of the colour). A filled image shows only the fill amount of itself (progress
// bars).
//
// Template properties: those of Graphic, "sprite" (full path), "filled" (bool, false),
// "fillMethod" (a FillMethod name), "fillAmount" (0..1, 1).
class UiImage : public ComponentBase<UiImage, Graphic> {
 public:
  static constexpr const char* kTypeName = "UiImage";

  const std::string& SpriteName() const { return spriteName_; }
  const SpriteHandle& GetSprite() const { return sprite_; }
  // Sets the sprite by name and, optionally, its resolved handle.
  void SetSprite(std::string name, SpriteHandle sprite = nullptr);
  // Resizes the node's rectangle to the sprite's size (nothing without a resolved sprite).
  void SetNativeSize();

  bool Filled() const { return filled_; }
  void SetFilled(bool on) { filled_ = on; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

  void Load(const nlohmann::json& props) override;

 private:
  std::string spriteName_;
  SpriteHandle sprite_;
  bool filled_ = false;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
};

}  // namespace islet

/*
 * Loads an image's sprite and fill settings, keeping the sprite's name beside its resolved handle.
 * SetSprite stores both as given, while Load looks the name up in the atlas.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/UiRect.h"

namespace islet {

ISLET_REGISTER_COMPONENT(UiImage);

void UiImage::SetSprite(std::string name, SpriteHandle sprite) {
  spriteName_ = std::move(name);
  sprite_ = std::move(sprite);
}

void UiImage::SetNativeSize() {
  if (!sprite_ || !GetNode()) return;
  if (auto* rect = GetNode()->GetComponent<UiRect>()) rect->SetSize(sprite_->size);
}

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::Load(const nlohmann::json& props) {
  LoadGraphic(props, kTypeName);
  if (ReadProp(props, "sprite", spriteName_, kTypeName)) {
    // A failed lookup only warns; the name stays and the handle is null.
    sprite_ = SpriteAtlas::Find(spriteName_);
    if (!sprite_) Log::Warning(std::string(kTypeName) + ": sprite " + spriteName_ + " not found");
  }
  ReadProp(props, "filled", filled_, kTypeName);
  std::string method;
  if (ReadProp(props, "fillMethod", method, kTypeName)) {
    // An unknown name leaves the current method in place.
    if (auto m = EnumFromName<FillMethod>(method))
      fillMethod_ = *m;
    else
      Log::Warning(std::string(kTypeName) + ": unknown fillMethod " + method);
  }
  // Read into a local so that the value passes through the clamp: 1.5 becomes 1.
  float amount = fillAmount_;
  if (ReadProp(props, "fillAmount", amount, kTypeName)) SetFillAmount(amount);
}

}  // namespace islet

#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "game/model/bus/Objs.h"

namespace islet {

class Graphic;
class SpriteRenderer;
class UiImage;
class UiText;

// Small helpers every window and view uses to find its controls and fill them. Each one does
// nothing when its target is missing, so a template that lacks a control costs a blank, not
// a crash.
class Util {
 public:
  // The component T of the descendant at the slash-separated path ("Root/imgBG/txtTitle"),
  // or null when the node, the path or the component is missing.
  template <class T>
  static T* GetChildControl(const Node* node, std::string_view path) {
    Node* child = node ? node->Find(path) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
  }

  // `format` filled with `objs` ("{0}" placeholders, positional). Without arguments the text is
  // used as it stands; a format that does not fit its arguments is logged and the text shown
  // as it stands. Floats print in their shortest form ("1.5"), bools as "True"/"False".
  static std::string Format(std::string_view format, const Objs& objs);

  // The number in its shortest form ("1.5", "2").
  static void SetText(UiText* text, float value);
  // The language table's text for `key`.
  static void SetText(UiText* text, std::string_view key);
  // The date as "year-month-day" without leading zeros ("2024-3-5").
  static void SetText(UiText* text, std::chrono::year_month_day date);
  static void SetTextFormat(UiText* text, std::string_view format, const Objs& objs);

  // Loads "Atlas/<atlasName>/<spriteName>" and assigns it ("Sprite is null <atlas>/<name>"
  // logged when missing); with setNative the image takes the picture's size.
  static void SetSprite(UiImage* image, const std::string& spriteName, const std::string& atlasName,
                        bool setNative = false);
  // The same for a sprite drawn in the world.
  static void SetSprite(SpriteRenderer* renderer, const std::string& spriteName, const std::string& atlasName);

  // Only the opacity, or only the colour channels, of a text or image.
  static void SetAlpha(Graphic* graphic, float a);
  static void SetRGB(Graphic* graphic, const Color& color);

  static void SetScale(Node* node, float s);
  // One component of the local position, or of the local rotation angles (degrees).
  static void SetPosX(Node* node, float v);
  static void SetPosY(Node* node, float v);
  static void SetPosZ(Node* node, float v);
  static void SetRotX(Node* node, float angle);
  static void SetRotY(Node* node, float angle);
  static void SetRotZ(Node* node, float angle);
};

}  // namespace islet

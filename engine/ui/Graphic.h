#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace islet {

// Something drawn in a UI layer over its node's UiRect: the base of images and texts. A
// graphic with the raycast-target flag catches pointers inside its rectangle (whatever its
// alpha, so a transparent full-screen button still catches taps); without it pointers pass
// through to what lies below.
//
// The drawn colour is the graphic's own colour, multiplied by a tint (a button greys its
// graphic through it, leaving the colour that game code sets untouched) and by the opacity of
// the enclosing groups.
//
// Template properties: "color" ("#RRGGBB[AA]", white), "raycastTarget" (bool, true).
class Graphic : public Behaviour {
 public:
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Replaces only the opacity / only the colour channels.
  void SetAlpha(float a) { color_.a = a; }
  void SetRGB(const Color& c) { color_ = {c.r, c.g, c.b, color_.a}; }

  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  Color Tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }

  // Colour x tint, alpha x the product of the enclosing groups' alphas.
  Color DisplayColor() const;

 protected:
  void LoadGraphic(const nlohmann::json& props, const char* context);

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace islet

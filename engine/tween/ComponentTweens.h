#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace islet {

class Camera;
class Graphic;
class OpacityGroup;
class UiImage;
class UiRect;

// Tweens of UI and camera components. Each starts at once from the component's current
// value and takes the component's node as its target (TweenRunner::Kill(node[, channel])
// stops it) and the component as a guard: destroying either stops the tween silently. A
// null component logs a warning and returns an empty handle. The ease is kDefaultEase until
// set on the handle.
class ComponentTweens {
 public:
  // Anchored position of a rectangle, both axes or one.
  static TweenHandle Anchored(UiRect* rect, const Vector2& position, float duration);
  static TweenHandle AnchoredX(UiRect* rect, float x, float duration);
  static TweenHandle AnchoredY(UiRect* rect, float y, float duration);
  // Fill amount of an image (0..1).
  static TweenHandle Fill(UiImage* image, float amount, float duration);
  // Colour of an image or a text (its own colour, alpha included; channel Color).
  static TweenHandle ColorTo(Graphic* graphic, const Color& color, float duration);
  // Alpha of a graphic's colour alone, leaving the colour channels to others (channel Color).
  static TweenHandle FadeGraphic(Graphic* graphic, float alpha, float duration);
  // Opacity of a whole subtree (channel Alpha).
  static TweenHandle Fade(OpacityGroup* group, float alpha, float duration);
  // Orthographic size of a camera.
  static TweenHandle OrthoSize(Camera* camera, float size, float duration);
};

}  // namespace islet

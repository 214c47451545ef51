/*
 * Each public call pairs a getter and a setter for one property and hands them to the shared
 * Start, which turns them into a value tween tied to the component and its node. The callables
 * capture raw component pointers, which is why Start sets both a target and a guard. Only the
 * property, the value type and the channel differ between the calls.
 */
#include "engine/tween/ComponentTweens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace islet {
namespace {

// The component is the guard, its node the target: the callables never outlive either.
template <class T, class C, class Get, class Set>
TweenHandle Start(C* c, const char* what, TweenChannel channel, Get get, Set set, const T& end, float duration) {
  // A component without a node has no target to offer, so it is refused like a null one. This has
  // to come before the tween is built, since the getter dereferences the pointer.
  if (!c || !c->GetNode()) {
    Log::Warning(std::string("Tween of a missing component ignored: ") + what);
    return {};
  }
  // The target alone is not enough: a component can be destroyed while its node lives on, and the
  // callables would then hold a dangling pointer. T follows from the end value, Vector2 for
  // Anchored and float for AnchoredX.
  return StartValueTween<T>(std::move(get), std::move(set), end, duration).SetTarget(c->GetNode(), channel).SetGuard(c);
}

}  // namespace

TweenHandle ComponentTweens::Anchored(UiRect* rect, const Vector2& position, float duration) {
  return Start(
      rect, "Anchored", TweenChannel::Anchored, [rect] { return rect->AnchoredPosition(); },
      [rect](const Vector2& v) { rect->SetAnchoredPosition(v); }, position, duration);
}

// Reads a single coordinate and runs on its own channel rather than the one Anchored uses.
TweenHandle ComponentTweens::AnchoredX(UiRect* rect, float x, float duration) {
  return Start(
      rect, "AnchoredX", TweenChannel::AnchoredX, [rect] { return rect->AnchoredPosition().x; },
      [rect](float v) { rect->SetAnchoredX(v); }, x, duration);
}

TweenHandle ComponentTweens::AnchoredY(UiRect* rect, float y, float duration) {
  return Start(
      rect, "AnchoredY", TweenChannel::AnchoredY, [rect] { return rect->AnchoredPosition().y; },
      [rect](float v) { rect->SetAnchoredY(v); }, y, duration);
}

TweenHandle ComponentTweens::Fill(UiImage* image, float amount, float duration) {
  return Start(
      image, "Fill", TweenChannel::Fill, [image] { return image->FillAmount(); },
      [image](float v) { image->SetFillAmount(v); }, amount, duration);
}

TweenHandle ComponentTweens::ColorTo(Graphic* graphic, const Color& color, float duration) {
  return Start(
      graphic, "ColorTo", TweenChannel::Color, [graphic] { return graphic->GetColor(); },
      [graphic](const Color& v) { graphic->SetColor(v); }, color, duration);
}

// Shares the Color channel with ColorTo, since both write alpha and would overwrite each other
// when run together.
TweenHandle ComponentTweens::FadeGraphic(Graphic* graphic, float alpha, float duration) {
  return Start(
      graphic, "FadeGraphic", TweenChannel::Color, [graphic] { return graphic->GetColor().a; },
      [graphic](float v) { graphic->SetAlpha(v); }, alpha, duration);
}

// Runs on Alpha, not Color, so a group's fade and a graphic's fade on one node can be stopped
// separately.
TweenHandle ComponentTweens::Fade(OpacityGroup* group, float alpha, float duration) {
  return Start(
      group, "Fade", TweenChannel::Alpha, [group] { return group->Alpha(); },
      [group](float v) { group->SetAlpha(v); }, alpha, duration);
}

TweenHandle ComponentTweens::OrthoSize(Camera* camera, float size, float duration) {
  return Start(
      camera, "OrthoSize", TweenChannel::OrthoSize, [camera] { return camera->OrthographicSize(); },
      [camera](float v) { camera->SetOrthographicSize(v); }, size, duration);
}

}  // namespace islet

/*
 * Maps between screen pixels and a layer's canvas units, and scales the layer's node to fit the UI
 * space. CanvasSize, both conversions and Apply all rest on ScaleFactor and the current screen
 * size. The resolution and match setters and OnEnable call Apply at once, and Update calls it
 * after a screen size change. Load only stores values, which reach the node at the next Apply.
 */
#include "engine/ui/CanvasLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"

namespace islet {

ISLET_REGISTER_COMPONENT(CanvasLayer);

namespace {
Vector2 ScreenSize() {
  const Input& in = Input::Instance();
  return {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
}
}  // namespace

std::vector<CanvasLayer*> CanvasLayer::TopDown() {
  std::vector<CanvasLayer*> out;
  if (auto* list = LiveList<CanvasLayer>::IfExists()) out = list->Items();
  // Sorts a copy, so the live list keeps its own order; the stable sort leaves layers of equal
  // order as they were listed.
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->sortOrder_ > b->sortOrder_; });
  return out;
}

CanvasLayer* CanvasLayer::Of(const Node* node) {
  for (; node; node = node->Parent())
    if (auto* layer = node->GetComponent<CanvasLayer>()) return layer;
  return nullptr;
}

void CanvasLayer::SetReferenceResolution(Vector2 size) {
  // The negated test also refuses NaN, which fails every comparison.
  if (!(size.x > 0 && size.y > 0)) {
    Log::Warning("CanvasLayer: reference resolution refused");
    return;
  }
  reference_ = size;
  Apply();
}

void CanvasLayer::SetMatch(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  Apply();
}

float CanvasLayer::ScaleFactor() const {
  Vector2 screen = ScreenSize();
  // The cached match starts at -1, outside the clamped range, so the first call computes the
  // factor.
  if (!(screen == scale_.screen && reference_ == scale_.reference && match_ == scale_.match)) {
    float byWidth = std::log2(screen.x / reference_.x);
    float byHeight = std::log2(screen.y / reference_.y);
    // Blends in log space: a 1500x1334 screen over 750x1334 gives logs 1 and 0, so match 0.5
    // yields 2^0.5, about 1.41, and match 0 yields 2.
    scale_ = {screen, reference_, match_, std::exp2(byWidth + (byHeight - byWidth) * match_)};
  }
  return scale_.factor;
}

Vector2 CanvasLayer::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

Vector2 CanvasLayer::ScreenToCanvas(Vector2 screen) const { return (screen - ScreenSize() * 0.5f) / ScaleFactor(); }

Vector2 CanvasLayer::CanvasToScreen(Vector2 canvas) const { return canvas * ScaleFactor() + ScreenSize() * 0.5f; }

void CanvasLayer::Apply() {
  Node* n = GetNode();
  if (!n) return;
  appliedScreen_ = ScreenSize();
  float unit = kUiSpaceHeight / CanvasSize().y;
  n->SetLocalScale({unit, unit, unit});
  for (auto& child : n->Children()) UiRect::Layout(child.get());
}

void CanvasLayer::OnEnable() {
  LiveList<CanvasLayer>::Instance().Add(this);
  Apply();
}

void CanvasLayer::OnDisable() {
  if (auto* list = LiveList<CanvasLayer>::IfExists()) list->Remove(this);
}

void CanvasLayer::Update() {
  if (!(ScreenSize() == appliedScreen_)) Apply();
}

void CanvasLayer::Load(const nlohmann::json& props) {
  ReadProp(props, "sortOrder", sortOrder_, kTypeName);
  // Read into a copy, so that a refused size leaves the current reference in place.
  Vector2 ref = reference_;
  if (ReadProp(props, "referenceResolution", ref, kTypeName)) {
    if (ref.x > 0 && ref.y > 0)
      reference_ = ref;
    else
      Log::Warning("CanvasLayer: referenceResolution must be positive");
  }
  float match = match_;
  if (ReadProp(props, "match", match, kTypeName)) match_ = std::clamp(match, 0.0f, 1.0f);
}

}  // namespace islet

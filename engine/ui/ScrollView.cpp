/*
 * Moves a content rectangle inside a viewport and converts its place to and from a 0..1 position.
 * Measure brings both rectangles into the viewport's local space. Finger drags and scripted
 * positions both end in MoveContent, which clamps the move per axis, shifts the anchored position
 * and notifies listeners. No measurement is kept between calls, so each one works from the current
 * layout.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/UiRect.h"

namespace islet {

ISLET_REGISTER_COMPONENT(ScrollView);

Node* ScrollView::Viewport() const { return GetNode() ? GetNode()->Find(viewportPath_) : nullptr; }
Node* ScrollView::Content() const { return GetNode() ? GetNode()->Find(contentPath_) : nullptr; }

bool ScrollView::Measure(Extent& out) const {
  Node* view = Viewport();
  Node* content = Content();
  if (!view || !content) return false;
  auto* vr = view->GetComponent<UiRect>();
  auto* cr = content->GetComponent<UiRect>();
  if (!vr || !cr) return false;
  // Both in the viewport's local space.
  out.viewMin = vr->LocalMin();
  out.viewMax = out.viewMin + vr->Size();
  Vector3 pivot = view->InverseTransformPoint(content->Position());
  Vector2 at{pivot.x, pivot.y};
  out.contentMin = at + cr->LocalMin();
  out.contentMax = out.contentMin + cr->Size();
  return true;
}

namespace {
// The allowed move along one axis: the content covers the view, or, when it is smaller, keeps
// its `keep` end (0 = low end, 1 = high end) at the view's.
float ClampAxis(float move, float cMin, float cMax, float vMin, float vMax, bool keepHigh) {
  // Smaller content must be handled first, because std::clamp is undefined when its low bound
  // exceeds its high one. Content 20..60 in a view 0..100 with keepHigh moves by 100 - 60 = 40.
  // Content -150..100 in that view may move by 0..150, so a drag of 200 becomes 150.
  if (cMax - cMin <= vMax - vMin) return keepHigh ? vMax - cMax : vMin - cMin;
  return std::clamp(move, vMax - cMax, vMin - cMin);
}
}  // namespace

void ScrollView::MoveContent(Vector2 delta) {
  Extent e;
  if (!Measure(e)) return;
  // A disabled axis never moves, even for a scripted position. Because of the clamp, a zero delta
  // can still pull content that lies out of range back into place.
  Vector2 d{horizontal_ ? ClampAxis(delta.x, e.contentMin.x, e.contentMax.x, e.viewMin.x, e.viewMax.x, false) : 0,
            vertical_ ? ClampAxis(delta.y, e.contentMin.y, e.contentMax.y, e.viewMin.y, e.viewMax.y, true) : 0};
  // Pushing against an end changes nothing, so listeners are not run.
  if (d.x == 0 && d.y == 0) return;
  auto* cr = Content()->GetComponent<UiRect>();
  cr->SetAnchoredPosition(cr->AnchoredPosition() + d);
  onValueChanged_.Invoke(NormalizedPosition());
}

bool ScrollView::Drag(Vector2 canvasDelta) {
  if (!draggable_ || !IsActiveAndEnabled() || !Content()) return false;
  // The caller gets true even when the clamp leaves no movement.
  MoveContent(canvasDelta);
  return true;
}

Vector2 ScrollView::NormalizedPosition() const {
  Extent e;
  if (!Measure(e)) return {0, 1};
  auto axis = [](float cMin, float cMax, float vMin, float vMax) {
    float room = (cMax - cMin) - (vMax - vMin);
    // -1 marks an axis with no room to scroll; the return below turns it into 0 (left) or 1 (top).
    return room <= 0 ? -1.0f : std::clamp((vMin - cMin) / room, 0.0f, 1.0f);
  };
  float x = axis(e.contentMin.x, e.contentMax.x, e.viewMin.x, e.viewMax.x);
  float y = axis(e.contentMin.y, e.contentMax.y, e.viewMin.y, e.viewMax.y);
  return {x < 0 ? 0 : x, y < 0 ? 1 : y};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  Extent e;
  if (!Measure(e)) return;
  auto target = [](float p, float cMin, float cMax, float vMin, float vMax) {
    float room = std::max(0.0f, (cMax - cMin) - (vMax - vMin));
    // Content -150..100 in a view 0..100 has room 150; p = 0.5 puts its low end at -75, a move of
    // 75.
    return (vMin - std::clamp(p, 0.0f, 1.0f) * room) - cMin;  // move that puts cMin there
  };
  MoveContent({target(position.x, e.contentMin.x, e.contentMax.x, e.viewMin.x, e.viewMax.x),
               target(position.y, e.contentMin.y, e.contentMax.y, e.viewMin.y, e.viewMax.y)});
}

void ScrollView::OnDrag(const PointerEventData& e) {
  CanvasLayer* layer = CanvasLayer::Of(GetNode());
  float scale = layer ? layer->ScaleFactor() : 1;
  // Converts screen pixels to canvas units: at scale 2, a 30 pixel move drags the content by 15.
  Drag(e.delta / scale);
}

void ScrollView::Load(const nlohmann::json& props) {
  ReadProp(props, "viewport", viewportPath_, kTypeName);
  ReadProp(props, "content", contentPath_, kTypeName);
  ReadProp(props, "horizontal", horizontal_, kTypeName);
  ReadProp(props, "vertical", vertical_, kTypeName);
  ReadProp(props, "draggable", draggable_, kTypeName);
}

}  // namespace islet

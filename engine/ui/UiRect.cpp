/*
 * Places UI rectangles by turning anchors, pivot and anchored position into a node's local
 * position, and keeps the two in step when either side changes. FrameOf climbs through the parents
 * to find the frame for a single rectangle, while LayoutIn walks down and hands each frame on. The
 * anchor, pivot and size delta setters first call Sync to take in outside moves, then change their
 * field, and Place rewrites the node and its descendants.
 */
#include "engine/ui/UiRect.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasLayer.h"

namespace islet {

ISLET_REGISTER_COMPONENT(UiRect);

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// A UiRect wins over a CanvasLayer on the same node, and the climb through ParentFrame ends at the
// first node without a UiRect.
UiRect::Frame UiRect::FrameOf(const Node* n) {
  if (!n) return {};
  if (auto* r = n->GetComponent<UiRect>()) return r->FrameIn(r->ParentFrame());
  if (auto* layer = n->GetComponent<CanvasLayer>()) {
    Vector2 s = layer->CanvasSize();
    return {s * -0.5f, s};
  }
  return {};
}

UiRect::Frame UiRect::FrameIn(Frame parent) const {
  Vector2 size = SizeIn(parent.size);
  return {LocalMinOf(size), size};
}

UiRect::Frame UiRect::ParentFrame() const {
  const Node* n = GetNode();
  return n ? FrameOf(n->Parent()) : Frame{};
}

Vector2 UiRect::ParentSize() const { return ParentFrame().size; }

// With a parent min of -400, -300, a size of 800 x 600 and both anchors at 0, 1 this gives -400,
// 300, the upper left corner.
Vector2 UiRect::AnchorReference(Frame parent) const {
  return parent.min + Mul(parent.size, Lerp(anchorMin_, anchorMax_, pivot_));
}

Vector2 UiRect::Size() const { return SizeIn(ParentSize()); }

// Inverse of SizeIn: for a width of 200 under an 800 wide parent with anchors 0 to 1, the delta is
// 200 - 800 = -600.
void UiRect::SetSize(Vector2 size) { SetSizeDelta(size - Mul(ParentSize(), anchorMax_ - anchorMin_)); }

void UiRect::Sync(bool write, const Frame* given) const {
  Node* n = GetNode();
  if (!n) return;
  Frame computed;
  auto parent = [&]() -> const Frame& {
    if (given) return *given;
    computed = ParentFrame();
    given = &computed;
    return computed;
  };
  Vector3 lp = n->LocalPosition();
  Vector2 local{lp.x, lp.y};
  if (adopt_) {
    anchoredPosition_ = local;
    adopt_ = false;
  } else if (written_ && !(*written_ == local)) {
    // A local position other than the one last recorded means other code moved the node, so the
    // offset is worked out again from where it is now.
    anchoredPosition_ = local - AnchorReference(parent());
  }
  if (!write) {
    written_ = local;
    return;
  }
  Vector2 target = AnchorReference(parent()) + anchoredPosition_;
  n->SetLocalPosition({target.x, target.y, lp.z});
  written_ = target;
}

Vector2 UiRect::AnchoredPosition() const {
  Sync(false);
  return anchoredPosition_;
}

void UiRect::SetAnchoredPosition(Vector2 p) {
  anchoredPosition_ = p;
  adopt_ = false;
  // Dropping the record keeps Sync from taking an earlier outside move as newer than p and
  // overwriting it.
  written_.reset();
  Place();
}

void UiRect::Place() {
  Frame parent = ParentFrame();
  Sync(true, &parent);
  Frame mine = FrameIn(parent);
  if (Node* n = GetNode())
    for (auto& child : n->Children()) LayoutIn(child.get(), mine);
}

void UiRect::SetAnchorMin(Vector2 a) { SetAnchors(a, anchorMax_); }
void UiRect::SetAnchorMax(Vector2 a) { SetAnchors(anchorMin_, a); }

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
  // An outside move has to be converted with the old anchors; after the change it would give a
  // different offset.
  Sync(false);
  anchorMin_ = min;
  anchorMax_ = max;
  Place();
}

void UiRect::SetPivot(Vector2 p) {
  Sync(false);
  pivot_ = p;
  Place();
}

void UiRect::SetSizeDelta(Vector2 s) {
  Sync(false);
  sizeDelta_ = s;
  Place();
}

void UiRect::WorldCorners(Vector3 out[4]) const {
  Frame f = FrameIn(ParentFrame());
  Vector2 min = f.min, s = f.size;
  const Node* n = GetNode();
  Vector2 local[4] = {min, {min.x, min.y + s.y}, min + s, {min.x + s.x, min.y}};
  for (int i = 0; i < 4; ++i) {
    Vector3 p{local[i].x, local[i].y, 0};
    out[i] = n ? n->TransformPoint(p) : p;
  }
}

void UiRect::Layout(Node* root) {
  if (root) LayoutIn(root, FrameOf(root->Parent()));
}

void UiRect::LayoutIn(Node* n, Frame parent) {
  Frame mine;
  if (auto* r = n->GetComponent<UiRect>()) {
    r->Sync(true, &parent);
    mine = r->FrameIn(parent);
  } else {
    mine = FrameOf(n);
  }
  for (auto& child : n->Children()) LayoutIn(child.get(), mine);
}

void UiRect::OnEnable() { Sync(true); }

void UiRect::Load(const nlohmann::json& props) {
  ReadProp(props, "anchorMin", anchorMin_, kTypeName);
  ReadProp(props, "anchorMax", anchorMax_, kTypeName);
  ReadProp(props, "pivot", pivot_, kTypeName);
  ReadProp(props, "size", sizeDelta_, kTypeName);
  // Only a position given here cancels the adoption of the node's own at the first sync.
  if (ReadProp(props, "anchoredPosition", anchoredPosition_, kTypeName)) adopt_ = false;
}

}  // namespace islet

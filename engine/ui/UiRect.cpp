#include "engine/ui/UiRect.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasLayer.h"

namespace islet {

ISLET_REGISTER_COMPONENT(UiRect);

namespace {
// The rectangle a child is placed in: the parent's lower left corner (in the parent's local
// space) and its size.
struct Frame {
  Vector2 min;
  Vector2 size;
};

Frame FrameOf(const Node* n) {
  if (!n) return {};
  if (auto* r = n->GetComponent<UiRect>()) return {r->LocalMin(), r->Size()};
  if (auto* layer = n->GetComponent<CanvasLayer>()) {
    Vector2 s = layer->CanvasSize();
    return {s * -0.5f, s};
  }
  return {};
}

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

Vector2 UiRect::ParentSize() const {
  const Node* n = GetNode();
  return n ? FrameOf(n->Parent()).size : Vector2{};
}

Vector2 UiRect::AnchorReference() const {
  const Node* n = GetNode();
  Frame f = n ? FrameOf(n->Parent()) : Frame{};
  return f.min + Mul(f.size, Lerp(anchorMin_, anchorMax_, pivot_));
}

Vector2 UiRect::Size() const { return SizeIn(ParentSize()); }

void UiRect::SetSize(Vector2 size) { SetSizeDelta(size - Mul(ParentSize(), anchorMax_ - anchorMin_)); }

void UiRect::Sync(bool write) const {
  Node* n = GetNode();
  if (!n) return;
  Vector3 lp = n->LocalPosition();
  Vector2 local{lp.x, lp.y};
  if (adopt_) {
    anchoredPosition_ = local;
    adopt_ = false;
  } else if (written_ && !(*written_ == local)) {
    anchoredPosition_ = local - AnchorReference();
  }
  if (!write) {
    written_ = local;
    return;
  }
  Vector2 target = AnchorReference() + anchoredPosition_;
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
  written_.reset();
  Place();
}

void UiRect::Place() {
  Sync(true);
  if (Node* n = GetNode())
    for (auto& child : n->Children()) Layout(child.get());
}

void UiRect::SetAnchorMin(Vector2 a) { SetAnchors(a, anchorMax_); }
void UiRect::SetAnchorMax(Vector2 a) { SetAnchors(anchorMin_, a); }

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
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
  Vector2 min = LocalMin(), s = Size();
  const Node* n = GetNode();
  Vector2 local[4] = {min, {min.x, min.y + s.y}, min + s, {min.x + s.x, min.y}};
  for (int i = 0; i < 4; ++i) {
    Vector3 p{local[i].x, local[i].y, 0};
    out[i] = n ? n->TransformPoint(p) : p;
  }
}

void UiRect::Layout(Node* root) {
  if (!root) return;
  if (auto* r = root->GetComponent<UiRect>()) r->Sync(true);
  for (auto& child : root->Children()) Layout(child.get());
}

void UiRect::OnEnable() { Sync(true); }

void UiRect::Load(const nlohmann::json& props) {
  ReadProp(props, "anchorMin", anchorMin_, kTypeName);
  ReadProp(props, "anchorMax", anchorMax_, kTypeName);
  ReadProp(props, "pivot", pivot_, kTypeName);
  ReadProp(props, "size", sizeDelta_, kTypeName);
  if (ReadProp(props, "anchoredPosition", anchoredPosition_, kTypeName)) adopt_ = false;
}

}  // namespace islet

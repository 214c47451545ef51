#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace islet {

class Node;

// A rectangle in the UI space of a canvas layer: where a UI element sits and how large it is,
// relative to its parent's rectangle. Units are canvas units (the layer's reference pixels).
//
//   anchors (min, max; 0..1 of the parent's rectangle): the part of the parent the element
//     is tied to; equal anchors tie it to a point, different ones stretch it;
//   pivot (0..1 of its own rectangle): the point that sits at the anchored position, and the
//     centre of its rotation and scale;
//   anchored position: the pivot's offset from the anchor reference point;
//   size delta: the size, minus the stretched part (equal anchors: simply the size).
//
// The anchored position is the placement that counts; the node's local x and y follow it
// (written whenever it or the parent's size changes, when the element is shown, and at every
// frame start for the live layers). Code that moves the node itself (a world-position tween,
// SetPosition) is honoured: the next read or layout adopts the new spot as the anchored
// position. A rect created in code or from a template without "anchoredPosition" adopts the
// node's local position the first time it is laid out under a parent.
//
// Template properties: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "size" (all
// [x, y]); defaults centre anchors and pivot, size 100 x 100.
class UiRect : public ComponentBase<UiRect, Behaviour> {
 public:
  static constexpr const char* kTypeName = "UiRect";

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetPivot(Vector2 p);
  // Both anchors at once (keeps the anchored position).
  void SetAnchors(Vector2 min, Vector2 max);

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  void SetAnchoredX(float x) { SetAnchoredPosition({x, AnchoredPosition().y}); }
  void SetAnchoredY(float y) { SetAnchoredPosition({AnchoredPosition().x, y}); }

  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 s);
  // The rectangle's actual size (stretch included).
  Vector2 Size() const;
  // Sets the actual size, whatever the anchors.
  void SetSize(Vector2 size);
  // The rectangle in the node's local space: lower left corner and size (the pivot at 0,0).
  Vector2 LocalMin() const { return LocalMinOf(Size()); }
  Vector2 LocalMinOf(Vector2 size) const { return {-pivot_.x * size.x, -pivot_.y * size.y}; }
  // The four corners in world (UI space) coordinates: lower left, upper left, upper right,
  // lower right.
  void WorldCorners(Vector3 out[4]) const;
  // The size of the parent's rectangle: its UiRect's size, or a canvas layer's size, or zero.
  Vector2 ParentSize() const;
  // Size and LocalMin for a known parent size (tree walks pass it down instead of climbing).
  Vector2 SizeIn(Vector2 parentSize) const {
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  }

  // Re-places the node and every UI descendant (active or not) under its parent's current
  // size, top-down: each rectangle is computed once from its parent's. Layers call it after a
  // screen change; call it after reparenting a visible element.
  static void Layout(Node* root);

  void OnEnable() override;
  void Load(const nlohmann::json& props) override;

 private:
  // The rectangle a child is placed in: its parent's lower left corner (in the parent's local
  // space) and its size.
  struct Frame {
    Vector2 min;
    Vector2 size;
  };
  // The frame `n` gives its children: its rect's, a canvas layer's, or nothing.
  static Frame FrameOf(const Node* n);
  Frame FrameIn(Frame parent) const;
  Frame ParentFrame() const;
  static void LayoutIn(Node* n, Frame parent);
  Vector2 AnchorReference(Frame parent) const;
  // Brings anchoredPosition_ and the node's local position into agreement; the parent's frame
  // is computed only when needed unless given.
  void Sync(bool write, const Frame* parent = nullptr) const;
  void Place();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_;
  mutable bool adopt_ = true;                  // take the node's local position at first sync
  mutable std::optional<Vector2> written_;     // local x, y last written by this rect
};

}  // namespace islet

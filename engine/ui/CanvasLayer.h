#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace islet {

// One screen-space UI layer ("NormalPanel", "ModalPanel", "TipsPanel", "SystemPanel" of the UI
// root). Layers are drawn and hit-tested by sort order (higher on top; equal orders keep the
// order they went live in); inside a layer a later sibling is drawn above an earlier one.
//
// The screen scaler: the layer's canvas is the reference resolution scaled to the screen by a
// factor that follows the width (match 0), the height (match 1) or a blend of both
// (logarithmic). The canvas is centred on the layer's node, and the node is scaled so that the
// whole screen height spans kUiSpaceHeight world units: UI nodes have world positions in a
// fixed UI space, y from -5 (bottom of the screen) to +5 (top), x centred on 0.
//
// Template properties: "sortOrder" (int, 0), "referenceResolution" ([750, 1334]), "match"
// (0..1, 0).
class CanvasLayer : public ComponentBase<CanvasLayer, Behaviour> {
 public:
  static constexpr const char* kTypeName = "CanvasLayer";
  static constexpr float kUiSpaceHeight = 10;

  // The live layers, topmost first (the hit-test order).
  static std::vector<CanvasLayer*> TopDown();
  // The layer a node belongs to (itself or its nearest ancestor with a layer), or null.
  static CanvasLayer* Of(const Node* node);

  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  Vector2 ReferenceResolution() const { return reference_; }
  // Non-positive sizes are refused (logged).
  void SetReferenceResolution(Vector2 size);
  float Match() const { return match_; }
  // Clamped to 0..1; re-lays the layer out.
  void SetMatch(float match);

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas size in canvas units (the screen size divided by the scale factor).
  Vector2 CanvasSize() const;
  // Screen pixels (origin bottom left) to the layer's canvas units (origin at its centre) and
  // back.
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvas) const;

  // Applies the screen size: the node's scale and the placement of every UI element below.
  void Apply();

  void OnEnable() override;
  void OnDisable() override;
  // Follows changes of the screen size.
  void Update() override;
  void Load(const nlohmann::json& props) override;

 private:
  int sortOrder_ = 0;
  Vector2 reference_{750, 1334};
  float match_ = 0;
  Vector2 appliedScreen_;
  // The scale factor for the screen size, reference and match it was computed for: layout
  // asks for it at every rectangle under the layer.
  struct Scale {
    Vector2 screen, reference;
    float match = -1;
    float factor = 1;
  };
  mutable Scale scale_;
};

}  // namespace islet

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/view/ui/WindowType.h"

namespace islet {

class Node;

// The UI root: the node that holds the four canvas layers windows are placed on
// ("NormalPanel", "ModalPanel", "TipsPanel", "SystemPanel", drawn in that order from the
// bottom). It lives for the whole run. At creation it fits the layers' screen scalers to the
// screen's shape: portrait screens (width / height up to 0.7) follow the reference width,
// wider ones the reference height.
class UIRootTwoD : public ComponentBase<UIRootTwoD, Behaviour> {
 public:
  static constexpr const char* kTypeName = "UIRootTwoD";
  // The template of the start scene's UI root, built on first use when the scene has none.
  static constexpr const char* kTemplatePath = "ui/UIRoot";
  // Screens wider than this (width / height) scale the UI by height.
  static constexpr float kMatchHeightAspect = 0.7f;

  // The live UI root; when there is none it is built from kTemplatePath. Null (logged by the
  // loader) when the template is missing or carries no UIRootTwoD.
  static UIRootTwoD* Instance();
  // The live UI root or null, never building one.
  static UIRootTwoD* Current() { return instance_.Get(); }

  // Moves a window node under the layer root of `winType`, keeping its local placement. An
  // unknown type, or a missing layer root, leaves the node where it is.
  void SortWindow(Node* winTransform, WindowType winType) const;
  // The layer root of a window type, or null.
  Node* LayerRoot(WindowType winType) const;

  Node* normalCanvas() const { return normalCanvas_.Get(); }
  Node* modalCanvas() const { return modalCanvas_.Get(); }
  Node* tipCanvas() const { return tipCanvas_.Get(); }
  Node* systemCanvas() const { return systemCanvas_.Get(); }

  void Awake() override;

 private:
  void FitScalers() const;

  static inline Weak<UIRootTwoD> instance_;
  Weak<Node> normalCanvas_, modalCanvas_, tipCanvas_, systemCanvas_;
};

}  // namespace islet

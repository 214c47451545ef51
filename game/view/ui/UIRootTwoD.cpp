/*
 * Creates the single UI root, finds its four layers and places windows on them. Instance returns
 * the live root or clones the template, and Awake registers the root, looks up the layers and only
 * then fits their scaling. The weak static handle is the shared state: it decides whether a root
 * is built and whether a second one may stay.
 */
#include "game/view/ui/UIRootTwoD.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasLayer.h"
#include "game/model/framework/LocalAssetMgr.h"

namespace islet {

ISLET_REGISTER_COMPONENT(UIRootTwoD);

UIRootTwoD* UIRootTwoD::Instance() {
  if (UIRootTwoD* root = instance_.Get()) return root;
  Node* tpl = LocalAssetMgr::Instance().Load_Asset<Node>("ui", "UIRoot");
  if (!tpl) return nullptr;
  Node* node = tpl->Clone();
  // The clone registers itself through Awake; a handle still empty here means that no root
  // component woke, so the clone is destroyed.
  if (!instance_) {
    Log::Error(std::string("the UI root template carries no ") + kTypeName);
    Engine::Destroy(node);
  }
  return instance_.Get();
}

void UIRootTwoD::Awake() {
  // A second root destroys its own node and returns before touching the handle, so the first stays
  // registered.
  if (UIRootTwoD* other = instance_.Get(); other && other != this) {
    Engine::Destroy(GetNode());
    Log::Warning(" UIRoot2D Already Awaked !!! ");
    return;
  }
  instance_.Reset(this);
  Node* self = GetNode();
  normalCanvas_.Reset(self->Find("NormalPanel"));
  modalCanvas_.Reset(self->Find("ModalPanel"));
  tipCanvas_.Reset(self->Find("TipsPanel"));
  systemCanvas_.Reset(self->Find("SystemPanel"));
  self->SetPersistent(true);
  FitScalers();
}

void UIRootTwoD::FitScalers() const {
  const Input& in = Input::Instance();
  // The casts matter: as integers, 1080 / 1920 would give 0 instead of 0.5625.
  float aspect = static_cast<float>(in.ScreenWidth()) / static_cast<float>(in.ScreenHeight());
  // 1080 x 1920 gives 0.5625 and match 0 (width); 1536 x 2048 gives 0.75 and match 1 (height).
  // Exactly 0.7 is not above the limit and follows the width.
  float match = aspect > kMatchHeightAspect ? 1.0f : 0.0f;
  for (Node* layer : {normalCanvas(), modalCanvas(), tipCanvas(), systemCanvas()})
    if (CanvasLayer* canvas = layer ? layer->GetComponent<CanvasLayer>() : nullptr) canvas->SetMatch(match);
}

Node* UIRootTwoD::LayerRoot(WindowType winType) const {
  // Without a default case the compiler can warn when a window type is added but not handled.
  switch (winType) {
    case WindowType::Normal: return normalCanvas();
    case WindowType::Modal: return modalCanvas();
    case WindowType::Tips: return tipCanvas();
    case WindowType::System: return systemCanvas();
  }
  return nullptr;
}

void UIRootTwoD::SortWindow(Node* winTransform, WindowType winType) const {
  Node* layer = LayerRoot(winType);
  if (!winTransform || !layer) return;
  winTransform->SetParent(layer, false);
}

}  // namespace islet

#include "game/view/ui/NumericalItemView.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMotion.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/world/CurWorld.h"
#include "game/view/ui/Util.h"

namespace islet {

NumericalItemView::NumericalItemView(Node* node, int index) : Index(index), itemGO(node) {
  icon = Util::GetChildControl<UiImage>(node, "Image");
  txtMaterialCount = Util::GetChildControl<UiText>(node, "Text");
  rt = node ? node->GetComponent<UiRect>() : nullptr;
}

void NumericalItemView::SetData(MaterialType type) {
  materialType = type;
  shownCount = -1;
  RefreshText();
}

void NumericalItemView::RefreshText() {
  Node* node = itemGO.Get();
  WarehouseMgr* warehouses = CurWorld::Warehouses();
  if (!node || !node->ActiveSelf() || !warehouses || !txtMaterialCount) return;
  int count = warehouses->GetMaterialCount(materialType);
  txtMaterialCount->SetText(std::to_string(count) + "/" + std::to_string(warehouses->GetMaterialMaxCount(materialType)));
  // Material arriving makes the counter swell for a moment (drawing only).
  if (shownCount >= 0 && count > shownCount)
    if (auto* motion = node->GetComponent<UiMotion>()) motion->Bump(Time::UnscaledTimeSinceStart());
  shownCount = count;
}

void NumericalItemView::Show(bool isShow) {
  Node* node = itemGO.Get();
  if (!node || node->ActiveSelf() == isShow) return;
  node->SetActive(isShow);
  if (!isShow || !rt) return;
  rt->SetAnchoredY(kDropFromY);
  TweenRunner::Kill(node, TweenChannel::AnchoredY);
  ComponentTweens::AnchoredY(rt, CUR_POS_Y, kDropTime);
}

void NumericalItemView::MoveX(float x, float duration) {
  if (!rt) return;
  moveXTween.Kill();
  if (duration != 0)
    moveXTween = ComponentTweens::AnchoredX(rt, x, duration);
  else
    rt->SetAnchoredX(x);
}

Vector3 NumericalItemView::GetIconPos() const {
  return icon ? icon->GetNode()->Position() : Vector3();
}

void NumericalItemView::Clear() {
  moveXTween.Kill();
  // Parked under the pool's root rather than listed as idle there: nothing asks the pool for
  // a counter, and an idle entry could hand the node out while the window takes it back.
  if (Node* node = itemGO.Get()) {
    node->SetParent(ObjectPool::Instance().PoolTrans(), false);
    node->SetActive(false);
  }
}

}  // namespace islet

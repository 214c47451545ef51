/*
 * Moves one backdrop node from window to window by reparenting and reordering it, switching state_
 * and the node's visibility together.
 */
#include "game/view/ui/MaskItemView.h"

#include "engine/core/Node.h"

namespace islet {

MaskItemView::MaskItemView(Node* itemGO) : itemGO_(itemGO) {}

void MaskItemView::SetData(Node* winTR) {
  Node* item = itemGO_.Get();
  if (!item || !winTR) return;
  item->SetLayer(winTR->Layer());
  item->SetName("Mask");
  item->SetParent(winTR->Parent(), false);
  int i = winTR->SiblingIndex();
  item->SetSiblingIndex(i);
  // With i = 2 the backdrop takes index 2 and the window 3, keeping it above.
  winTR->SetSiblingIndex(i + 1);
  state_ = UIMaskState::Use;
  item->SetActive(true);
}

void MaskItemView::ClearData() {
  state_ = UIMaskState::None;
  if (Node* item = itemGO_.Get()) item->SetActive(false);
}

}  // namespace islet

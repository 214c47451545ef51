/*
 * Turns pointer events on one child area into bus messages: InitCtrl finds the area, InitMsg
 * subscribes to it and ClearMsg drops those subscriptions.
 */
#include "game/view/ui/BattleWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerEvents.h"
#include "game/model/bus/Send.h"

namespace islet {

ISLET_REGISTER_COMPONENT(BattleWindow);

void BattleWindow::InitCtrl() {
  // Without an "imgCtrl" child the pointer stays null, and InitMsg and ClearMsg do nothing.
  if (Node* area = GetNode()->Find("imgCtrl")) imgCtrl = area->GetOrAddComponent<PointerEvents>();
}

void BattleWindow::InitMsg() {
  if (!imgCtrl) return;
  auto forward = [this](PointerEventKind kind, SendType type) {
    imgCtrl->On(kind).Add([type](const PointerEventData& e) { Send::SendMsg(type, MakeObjs(e)); }, this);
  };
  forward(PointerEventKind::Down, SendType::CtrlDown);
  forward(PointerEventKind::Up, SendType::CtrlUp);
  forward(PointerEventKind::Drag, SendType::CtrlDrag);
}

void BattleWindow::ClearMsg() {
  if (!imgCtrl) return;
  // A kind added to InitMsg must be added here too, or its handler outlives the clear.
  for (PointerEventKind kind : {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Drag})
    imgCtrl->On(kind).RemoveOwner(this);
}

}  // namespace islet

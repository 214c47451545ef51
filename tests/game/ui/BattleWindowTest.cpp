/*
 * Checks that the battle window passes pointer presses on its control area to the message bus, and
 * only while it is open. The test presses the area directly, so no input or camera is involved,
 * and a listener on the bus records the position carried by each CtrlDown message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/PointerEvents.h"
#include "game/model/bus/Send.h"
#include "game/view/ui/BattleWindow.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

using BattleWindowTest = EngineTest;

// Collects the control messages the battle window sends.
struct CtrlListener {
  std::vector<Vector2> downs;
  void OnCtrlDown(const Objs& objs) {
    if (auto* e = ReadObj<PointerEventData>(objs, 0)) downs.push_back(e->position);
  }
};

TEST_F(BattleWindowTest, ForwardsPointerEventsWhileOpenWithOneListenerPerOpening) {
  CtrlListener listener;
  Send::RegisterMsg(SendType::CtrlDown, BroadcastCallBack::Bind(&listener, &CtrlListener::OnCtrlDown));
  BattleWindow* win = BattleWindow::Instance();
  ASSERT_NE(win, nullptr);
  auto* area = win->GetNode()->Find("imgCtrl")->GetComponent<PointerEvents>();
  PointerEventData press;
  press.position = {10, 20};

  WindowMgr::Instance().OpenWindow<BattleWindow>();
  area->OnPointerDown(press);
  WindowMgr::Instance().CloseWindow<BattleWindow>();
  // Closing must take the window's handler off the area; otherwise each reopening would add
  // another one.
  EXPECT_TRUE(area->On(PointerEventKind::Down).Empty());
  WindowMgr::Instance().OpenWindow<BattleWindow>();
  area->OnPointerDown(press);  // reopened: forwarded once, not twice
  // One message per opening makes two. A handler left over from the first opening would make
  // three.
  ASSERT_EQ(listener.downs.size(), 2u);
  EXPECT_EQ(listener.downs[0], Vector2(10, 20));
  Send::UnregisterMsg(SendType::CtrlDown, BroadcastCallBack::Bind(&listener, &CtrlListener::OnCtrlDown));
}

}  // namespace
}  // namespace islet::test

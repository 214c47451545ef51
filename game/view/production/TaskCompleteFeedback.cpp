/*
 * Turns TaskComplete messages into player feedback: each valid one shows the completion tip, and
 * the boat's last level also schedules the change from the HUD to the end screen.
 */
#include "game/view/production/TaskCompleteFeedback.h"

#include "game/model/ads/InterstitialMgr.h"
#include "game/model/bus/Send.h"
#include "game/model/framework/ToolMgr.h"
#include "game/model/production/TaskInfo.h"
#include "game/view/ui/GameOverWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/VeskMsgTipWindow.h"

namespace islet {

const Send::Listener<TaskCompleteFeedback> TaskCompleteFeedback::kListeners[] = {
    {SendType::TaskComplete, &TaskCompleteFeedback::OnTaskComplete},
};

void TaskCompleteFeedback::Init() {
  // The flag pairs each registration with one removal, so repeated Init calls cannot make one
  // message show several tips.
  if (hasMsg) return;
  hasMsg = true;
  Send::RegisterAll(this, kListeners);
}

void TaskCompleteFeedback::Clear() {
  if (!hasMsg) return;
  hasMsg = false;
  Send::UnregisterAll(this, kListeners);
}

void TaskCompleteFeedback::OnTaskComplete(const Objs& objs) {
  TaskInfo* const* task = ReadObj<TaskInfo*>(objs, 0);
  // Both levels are checked: the argument itself may be absent, or the pointer it carries may be
  // null.
  if (!task || !*task) return;
  if ((*task)->Name() == BOAT && (*task)->Level() == BOAT_LAST_LEVEL) {
    ToolMgr::DelayCallBack(
        [] {
          WindowMgr::Instance().CloseWindow<MainWindow>();
          WindowMgr::Instance().OpenWindow<GameOverWindow>();
        },
        GAME_OVER_DELAY);
  }
  VeskMsgTipWindow::ShowTip(TaskInfo::COMPLETE_TIP, [] { InterstitialMgr::Instance().ShowInterstitial(); },
                            EmptyObjs());
}

}  // namespace islet

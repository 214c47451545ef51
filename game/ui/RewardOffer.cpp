/*
 * Passes a reward request to the installed opener, or logs it and shows a tip, dropping
 * `onSuccess` uncalled.
 */
#include "game/ui/RewardOffer.h"

#include "engine/core/Log.h"
#include "game/bus/Objs.h"
#include "game/ui/VeskMsgTipWindow.h"

namespace islet {

void RewardOffer::Open(const std::string& placement, std::function<void()> onSuccess) {
  if (const Opener& open = Instance().opener) {
    open(placement, std::move(onSuccess));
    return;
  }
  Log::Info("no ad offer for " + placement);
  VeskMsgTipWindow::ShowNoAdTip();
}

}  // namespace islet

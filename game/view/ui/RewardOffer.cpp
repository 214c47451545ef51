/*
 * Passes a request to the installed opener, or without one logs the placement, shows the tip and
 * drops onSuccess uncalled.
 */
#include "game/view/ui/RewardOffer.h"

#include "engine/core/Log.h"
#include "game/model/bus/Objs.h"
#include "game/view/ui/VeskMsgTipWindow.h"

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

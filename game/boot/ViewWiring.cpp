/*
 * Connects rules to windows in two ways: bus messages that open or close a window, and function
 * hooks handed to classes that must ask or request something without knowing the window code. Init
 * installs both kinds and Clear takes both away, with hasInit keeping the two paired. After a
 * Clear, Init can wire everything again.
 */
#include "game/boot/ViewWiring.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/view/ads/AdsWindow.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/guide/GuideWindow.h"
#include "game/view/ui/RewardOffer.h"
#include "game/view/ui/VeskMsgTipWindow.h"
#include "game/view/ui/WindowMgr.h"

namespace islet {

const Send::Listener<ViewWiring> ViewWiring::kListeners[] = {
    {SendType::OfflineRewardDue, &ViewWiring::OnOfflineRewardDue},
    {SendType::GuideHandShow, &ViewWiring::OnGuideHandShow},
    {SendType::GuideHandHide, &ViewWiring::OnGuideHandHide},
};

void ViewWiring::Init() {
  if (hasInit) return;
  hasInit = true;
  Send::RegisterAll(this, kListeners);
  RewardOffer::SetOpener([](const std::string& placement, std::function<void()> onSuccess) {
    // The placement string must equal an enumerator's name: "Boost" gives ADRewardType::Boost. An
    // unknown name shows the no-ad tip and drops onSuccess uncalled, so no reward is given.
    std::optional<ADRewardType> type = EnumFromName<ADRewardType>(placement);
    if (!type) {
      Log::Warning("no rewarded placement named " + placement);
      VeskMsgTipWindow::ShowNoAdTip();
      return;
    }
    AdsWindow::OpenWindow(*type, std::move(onSuccess));
  });
  ADRewardMgr::Instance().SetOnScreenQuery(&AdsWindow::IsShowing);
  GuideMgr::Instance().SetWindowQuery([](const std::string& name) { return WindowMgr::Instance().IsOpen(name); });
}

void ViewWiring::Clear() {
  if (!hasInit) return;
  hasInit = false;
  Send::UnregisterAll(this, kListeners);
  RewardOffer::SetOpener(nullptr);
  // With the query gone IsOnScreen answers false, so an offer hides as soon as its time is up.
  ADRewardMgr::Instance().SetOnScreenQuery(nullptr);
  GuideMgr::Instance().SetWindowQuery(nullptr);
}

void ViewWiring::OnOfflineRewardDue(const Objs& objs) {
  // Without an int in the first slot no window opens.
  if (const int* seconds = ReadObj<int>(objs, 0)) AdsWindow::OpenOfflineWindow(*seconds);
}

void ViewWiring::OnGuideHandShow(const Objs&) { WindowMgr::Instance().OpenWindow<GuideWindow>(); }

void ViewWiring::OnGuideHandHide(const Objs&) { WindowMgr::Instance().CloseWindow<GuideWindow>(); }

}  // namespace islet

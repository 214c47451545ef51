/*
 * Routes a tap by the character's type. A normal character announces it on the bus, where
 * CharacterBusHandlers picks out the view concerned, while the other two run a callback and ignore
 * the tap if none is set.
 */
#include "game/view/workers/CharacterClick.h"

#include "engine/core/ComponentRegistry.h"
#include "game/model/ads/ADRewardInfo.h"
#include "game/view/ads/AdsWindow.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/ui/WindowMgr.h"

namespace islet {

void CharacterClick::OnTap() {
  switch (CharacterType) {
    case islet::CharacterType::Normal:
      NormalClick();
      break;
    case islet::CharacterType::AD:
      ADClick();
      break;
    case islet::CharacterType::Manager:
      ManagerClick();
      break;
  }
}

void CharacterClick::NormalClick() {
  // With the main window closed the tap is dropped whole, so the guide step does not end either.
  if (!WindowMgr::Instance().IsOpen("MainWindow")) return;
  if (GuideMgr::Instance().IsCurGuide(GuideType::ClickRescue)) Send::SendMsg(SendType::CurGuideOver);
  // Sends its own node so that each listening view can tell whether its object was tapped.
  Send::SendMsg(SendType::CharacterToActive, MakeObjs(GetNode()));
}

void CharacterClick::ADClick() {
  if (ad_callback) ad_callback();
}

void CharacterClick::ManagerClick() {
  if (manager_callback) manager_callback();
}

void CharacterClick::OpenOfferWindow(const ADRewardInfo* offer) {
  if (!offer || offer->State() != ADRewardState::Show) return;
  if (!WindowMgr::Instance().IsOpen("MainWindow")) return;
  AdsWindow::OpenWindow(offer->Type(), nullptr);
}

ISLET_REGISTER_COMPONENT(CharacterClick);

}  // namespace islet

#pragma once
#include "engine/core/Node.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/TapRouter.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/view/ads/AdsWindow.h"
#include "game/model/bus/Send.h"
#include "game/model/workers/AD_CharacterInfo.h"
#include "game/view/workers/AD_CharacterView.h"
#include "game/view/workers/ManagerView.h"
#include "game/view/workers/MoveProxy.h"
#include "support/LoadedWorld.h"
#include "support/WorkerHarness.h"

namespace islet::test {

// The booted game with the two characters of the timed offers: their offers are shown and
// watched as the offer cycle and the ads window do it.
class RewardCharacterHarness : public WorkerHarness {
 protected:
  void SetUp() override {
    WorkerHarness::SetUp();
    BootToMain();
  }
  static WorldView& View() { return LoadedWorldView(); }
  static ADRewardInfo& Offer(ADRewardType type) { return *ADRewardMgr::Instance().GetInfo(type); }
  // Offered, and past the delay after which the character stands at its point.
  void ShowOffer(ADRewardType type) {
    Offer(type).Show();
    Advance(0.3);
  }
  // The advertisement was watched (what the ads window does on success).
  static void Watch(ADRewardType type) {
    Offer(type).Use();
    Send::SendMsg(type == ADRewardType::Manager ? SendType::HireManager : SendType::HireADCharacter);
  }
  static AD_CharacterInfo& Hired() { return World().GetADCharacterInfo(); }
  static Node* HiredGO() { return View().Rewards().GetADCharacterView() ? View().Rewards().GetADCharacterView()->ItemGO() : nullptr; }
  static Node* ManagerGO() { return View().Rewards().GetManagerView() ? View().Rewards().GetManagerView()->ItemGO() : nullptr; }
  static float AgentSpeed(Node* go) { return go->GetComponent<NavAgent>()->MaxSpeed(); }
  // A tap on the character opens the ads window for its offer only while the offer is shown.
  void ExpectTapOpensTheAdsWindowOnlyWhileOffered(ADRewardType type, Node* (*go)()) {
    ShowOffer(type);
    Offer(type).Init();  // back to waiting, the character still stands there
    TapRouter::TapNode(go());
    EXPECT_FALSE(AdsWindow::IsShowing(type));
    ShowOffer(type);
    TapRouter::TapNode(go());
    EXPECT_TRUE(AdsWindow::IsShowing(type));
  }
};

}  // namespace islet::test

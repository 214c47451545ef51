/*
 * Presents the worker offered for an advertisement, from standing at its point to being hired and
 * hidden again. The constructor wires the tap to the offer window, SetData makes the character
 * tappable, and Hire ends that. The same view and node serve again for a later offer, so SetData
 * has to undo what Hire and Recycle changed.
 */
#include "game/view/workers/AD_CharacterView.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/view/workers/CharacterClick.h"
#include "game/view/workers/MoveProxy.h"
#include "game/view/workers/RewardPoints.h"

namespace islet {

namespace {
constexpr float kStartDelay = 0.2f;
}

AD_CharacterView::AD_CharacterView(Node* go, const RewardPoints& points) : CharacterView(go), points(points) {
  collider = go->GetComponent<CapsuleCollider>();
  click = go->GetComponent<CharacterClick>();
  if (click) {
    click->CharacterType = CharacterType::AD;
    click->ad_callback = [this] { ClickEvent(); };
  }
  rewardInfo = ADRewardMgr::Instance().GetInfo(ADRewardType::CarWorker);
  if (!rewardInfo) Log::Warning("AD_CharacterView: no CarWorker offer; taps on the hired worker do nothing");
}

AD_CharacterView::~AD_CharacterView() {
  // The node may outlive this view until the end of the frame: its tap must not reach it.
  if (click && ItemGO()) click->ad_callback = nullptr;
}

void AD_CharacterView::SetData(CharacterInfo* info) {
  if (Node* go = ItemGO()) go->SetActive(true);
  // Hire switches the collider off and Recycle leaves it so; without this a second offer could not
  // be tapped.
  if (collider) collider->SetEnabled(true);
  GetMoveProxy()->Stop(true);
  CharacterView::SetData(info);
}

Routine AD_CharacterView::SetStartPos() {
  co_await WaitSeconds{kStartDelay};
  // The node is fetched after the wait because it may have been destroyed during it.
  Node* go = ItemGO();
  if (!go) co_return;
  go->SetActive(true);
  // The object is already visible here, so without a point it stays shown at its previous
  // position.
  Node* point = points.ADCharacterPoint();
  if (!point) {
    Log::Error("AD_CharacterView: no hired-worker point");
    co_return;
  }
  GetMoveProxy()->SetPos(point->Position());
  go->SetEulerAngles(Vector3(0, -180, 0));
}

void AD_CharacterView::Hire() {
  if (collider) collider->SetEnabled(false);
  GetMoveProxy()->RefreshSpeed();
}

void AD_CharacterView::Recycle() {
  if (Node* go = ItemGO()) go->SetActive(false);
}

void AD_CharacterView::ClickEvent() { CharacterClick::OpenOfferWindow(rewardInfo); }

}  // namespace islet

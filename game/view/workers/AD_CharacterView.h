#pragma once
#include "game/view/workers/CharacterView.h"

namespace islet {

class ADRewardInfo;
class CapsuleCollider;
class CharacterClick;
class RewardPoints;

// The scene side of the worker hired through the CarWorker offer. While the offer is shown it
// stands at the world's hired-worker point and only answers taps (the world view keeps its bus
// handlers off); once the advertisement is watched it joins the island and works like any other
// worker until the offer ends. Created once per world by the world view, which owns it and
// answers where its point is.
class AD_CharacterView : public CharacterView {
 public:
  // Routes taps on the character to ClickEvent and keeps the CarWorker offer (null, logged,
  // when the offers are not set up: taps then do nothing). `points` outlives the view.
  AD_CharacterView(Node* itemGO, const RewardPoints& points);
  ~AD_CharacterView() override;

  // Shows the object tappable with its agent held, then binds the worker as any view does.
  void SetData(CharacterInfo* info) override;
  // The hired worker is never rescued: nothing to present.
  void RefreshActiveState() override {}
  // 0.2 s later: shown at the hired-worker point, facing (0, -180, 0).
  Routine SetStartPos() override;

  // The advertisement was watched and the worker has joined the world (its own doing): no
  // longer tappable, it walks at the island's current speed.
  void Hire();
  // Hides the object; the world view unbinds and drops the load.
  void Recycle();
  // A tap: opens the ads window for the offer, only over the main window while it is shown.
  void ClickEvent();

 private:
  const RewardPoints& points;
  ADRewardInfo* rewardInfo = nullptr;
  CapsuleCollider* collider = nullptr;
  CharacterClick* click = nullptr;
};

}  // namespace islet

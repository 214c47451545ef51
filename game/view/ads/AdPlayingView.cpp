/*
 * Shows the state of a rewarded ad inside its window: a countdown and bar while it plays, a full
 * bar once the reward is earned, and a short message when it fails or is closed early. Refresh
 * polls the ad service and detects events by comparing the placement's running totals with those
 * of the previous call. Reset forgets all of this and hides the panel.
 */
#include "game/view/ads/AdPlayingView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/services/AdService.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/view/ui/Util.h"

namespace islet {

AdPlayingView::AdPlayingView(Node* window) {
  Node* node = window ? window->Find("Playing") : nullptr;
  root.Reset(node);
  if (!node) return;
  txtTitle = Util::GetChildControl<UiText>(node, "txtTitle");
  txtCountdown = Util::GetChildControl<UiText>(node, "txtCountdown");
  txtResult = Util::GetChildControl<UiText>(node, "txtResult");
  imgFill = Util::GetChildControl<UiImage>(node, "Bar/Fill");
}

void AdPlayingView::Reset() {
  placementSeen.clear();
  earned = false;
  // A negative time lies before any current time, so no result counts as showing.
  resultUntil = -1;
  if (Node* node = root.Get()) node->SetActive(false);
}

void AdPlayingView::ShowResult(const char* text, double now) {
  resultUntil = now + kResultSeconds;
  if (txtResult) txtResult->SetText(text);
}

void AdPlayingView::Refresh(const std::string& placement) {
  Node* node = root.Get();
  AdService* ads = AdService::Existing();
  if (!node || !ads) return;
  // Unscaled time lets a result message expire even while game time is paused or slowed.
  const double now = Time::UnscaledTimeSinceStart();
  AdService::PlacementStats counts;
  if (auto it = ads->GetPlacementStats().find(placement); it != ads->GetPlacementStats().end()) counts = it->second;
  if (placement != placementSeen) {
    // Another panel: what its placement did before is not news.
    placementSeen = placement;
    // The current totals become the baseline, so with 2 earlier failures only a third one is
    // reported.
    closedSeen = counts.closedEarly;
    failedSeen = counts.failed;
    earnedSeen = counts.earned;
    earned = false;
    resultUntil = -1;
  }
  // If both totals rose since the last call, the closed text is written last and wins.
  if (counts.failed > failedSeen) ShowResult(kFailedText, now);
  if (counts.closedEarly > closedSeen) ShowResult(kClosedText, now);
  // Earned: the bar stays full until the reward closes the window.
  earned = earned || counts.earned > earnedSeen;
  // Moving the baselines up makes each rise count once; without this the result time would be
  // extended on every call and the message would never go away.
  closedSeen = counts.closedEarly;
  failedSeen = counts.failed;
  earnedSeen = counts.earned;
  // An ad playing for another placement leaves this panel's countdown off.
  const bool playing = ads->RewardedPlaySeconds() > 0 && ads->ActivePlacement() == placement;
  const bool rewarding = !playing && earned && ads->ActivePlacement() == placement;
  const bool result = !playing && resultUntil > now;
  const bool show = playing || rewarding || result;
  if (node->ActiveSelf() != show) node->SetActive(show);
  if (!show) return;
  if (txtResult) txtResult->GetNode()->SetActive(result);
  if (txtTitle) txtTitle->GetNode()->SetActive(!result);
  if (txtCountdown) {
    txtCountdown->GetNode()->SetActive(playing);
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time has run out.
    txtCountdown->SetText(std::to_string(static_cast<int>(std::ceil(ads->RewardedSecondsLeft()))));
  }
  if (imgFill) {
    // Toggles the parent "Bar", so the frame disappears together with its fill.
    imgFill->GetNode()->Parent()->SetActive(!result);
    double length = ads->RewardedPlaySeconds();
    // With 12 of 30 seconds left the bar stands at 1 - 12/30 = 0.6; when nothing is playing it is
    // full.
    imgFill->SetFillAmount(playing && length > 0 ? static_cast<float>(1 - ads->RewardedSecondsLeft() / length) : 1.0f);
  }
}

}  // namespace islet

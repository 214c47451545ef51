/*
 * Runs the two simulated advertisement slots as a small state machine that Step advances on the
 * engine's frame. ShowRewardAD settles the outcome before anything plays and parks the matching
 * action in pending_; when the play time is over, Step calls EndRewarded, which dates the action
 * through pendingAt_, and a step at or after that time runs it. Both slots share playing_ and
 * pending_, so a rewarded or interstitial request is refused while either is set.
 */
#include "engine/services/AdService.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/services/Analytics.h"

namespace islet {
namespace {
AdService* g_adService = nullptr;
const std::string kNone;
}  // namespace

AdService& AdService::Instance() { return RegistryInstance(g_adService); }

AdService* AdService::Existing() { return g_adService; }

double AdService::RewardedSecondsLeft() const {
  return playing_ == Playing::Rewarded ? std::max(0.0, playEnd_ - Now()) : 0;
}

bool AdService::IsModal() {
  const AdService* ads = g_adService;
  return ads && (ads->playing_ == Playing::Rewarded || ads->pending_);
}

AdService::AdService() { systemId_ = Engine::Instance().AddSystem(FramePhase::Routines, [this] { Step(); }); }

// The registered step captures this, so it must be unregistered before the object goes; the check
// skips that when no engine exists.
AdService::~AdService() {
  if (Engine::Exists()) Engine::Instance().RemoveSystem(systemId_);
}

double AdService::Now() const { return Engine::Instance().UnscaledTimeSinceStart(); }

// placement_ keeps the last name after an advertisement has ended, so the state decides whether it
// counts. kNone has static storage because a reference is returned.
const std::string& AdService::ActivePlacement() const {
  return playing_ == Playing::Rewarded || pending_ ? placement_ : kNone;
}

void AdService::QueueOutcome(AdOutcome outcome, std::string placement) {
  queue_.emplace_back(outcome, std::move(placement));
}

// Considers just the first entry that matches. With notReadyOnly, a match of another kind stays
// queued and hides later ones: for the queue [Complete "", NotReady "A"], asking about "A" gives
// nullopt and removes nothing.
std::optional<AdOutcome> AdService::TakeQueued(std::string_view placement, bool notReadyOnly) {
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if (!it->second.empty() && it->second != placement) continue;
    if (notReadyOnly && it->first != AdOutcome::NotReady) return std::nullopt;
    AdOutcome o = it->first;
    queue_.erase(it);
    return o;
  }
  return std::nullopt;
}

const char* AdService::NotReadyReason() const {
  if (!settings_.rewardedReady) return "disabled";
  if (playing_ != Playing::None || pending_) return "playing";
  return "not_loaded";
}

bool AdService::SlotReady() const {
  return settings_.rewardedReady && playing_ == Playing::None && !pending_ && Now() >= rewardedLoadedAt_;
}

bool AdService::IsRewardADReady(std::string_view placement) {
  if (placement.empty()) return SlotReady();
  const bool slot = SlotReady();
  // The queue is consulted only when the slot is ready, so a busy or loading slot does not use up
  // a scripted NotReady.
  bool ready = slot && !TakeQueued(placement, true);
  if (!ready) {
    ++placements_[std::string(placement)].notReady;
    Analytics::AdEvent("rewarded_not_ready", placement, slot ? "not_loaded" : NotReadyReason());
  }
  return ready;
}

AdOutcome AdService::DrawOutcome(std::string_view placement) {
  if (auto queued = TakeQueued(placement, false)) return *queued;
  if (settings_.defaultOutcome) return *settings_.defaultOutcome;
  // Returns before the draw, so requests without chances take no value from the random sequence.
  if (settings_.failChance <= 0 && settings_.closeChance <= 0) return AdOutcome::Complete;
  float roll = Random::Value();
  // One roll covers both chances as adjacent ranges: with failChance 0.2 and closeChance 0.3, a
  // roll of 0.1 fails, 0.4 closes early and 0.7 completes.
  if (roll < settings_.failChance) return AdOutcome::FailToShow;
  if (roll < settings_.failChance + settings_.closeChance) return AdOutcome::CloseEarly;
  return AdOutcome::Complete;
}

void AdService::ShowRewardAD(std::string_view placement, std::function<void()> done, std::function<void()> failed) {
  PlacementStats& counts = placements_[std::string(placement)];
  ++counts.requested;
  Analytics::AdEvent("rewarded_request", placement, "");
  if (!SlotReady()) {
    ++counts.notReady;
    Log::Info("ad service: no rewarded ad ready for " + std::string(placement));
    Analytics::AdEvent("rewarded_not_ready", placement, NotReadyReason());
    return;
  }
  AdOutcome outcome = DrawOutcome(placement);
  if (outcome == AdOutcome::NotReady) {
    ++counts.notReady;
    Log::Info("ad service: no rewarded ad ready for " + std::string(placement));
    Analytics::AdEvent("rewarded_not_ready", placement, "not_loaded");
    return;
  }
  placement_ = placement;
  outcome_ = outcome;
  // Loading starts at the request, not at the end of the play: shown at 10 with the default times,
  // the slot is loaded from 12 but stays busy until the play ends at 15 and a reward action has
  // run.
  rewardedLoadedAt_ = Now() + settings_.loadSeconds;
  if (outcome_ == AdOutcome::FailToShow) {
    ++counts.failed;
    Log::Info("ad service: rewarded ad failed to show for " + placement_);
    Analytics::AdEvent("rewarded_fail", placement_, "fail_to_show");
    pending_ = std::move(failed);
    pendingAt_ = Now() + settings_.rewardDelay;
    // An empty action still blocks the slot until its time, like a real failed request.
    if (!pending_) pending_ = [] {};
    return;
  }
  ++counts.shown;
  Log::Info("ad service: rewarded ad shown for " + placement_);
  Analytics::AdEvent("rewarded_show", placement_, "");
  playing_ = Playing::Rewarded;
  playEnd_ = Now() + settings_.playSeconds;
  playLength_ = settings_.playSeconds;
  pending_ = outcome_ == AdOutcome::Complete ? std::move(done) : nullptr;
}

AdService::Stats AdService::GetStats() const {
  Stats s;
  for (const auto& [placement, counts] : placements_) {
    s.rewardedShown += counts.shown;
    s.rewardedEarned += counts.earned;
    s.rewardedClosed += counts.closedEarly;
    s.rewardedFailed += counts.failed;
  }
  s.interstitialsShown = interstitials_.shown;
  for (const auto& [reason, n] : interstitials_.declined) s.interstitialsDeclined += n;
  return s;
}

void AdService::Decline(const char* reason) {
  ++interstitials_.declined[reason];
  Analytics::AdEvent("interstitial_skip", "", reason);
}

void AdService::ShowInterstitialAD() {
  double now = Now();
  ++interstitials_.requested;
  Analytics::AdEvent("interstitial_request", "", "");
  // Without hasLastAd_, the initial lastAdAt_ of 0 would count as an advertisement and block the
  // first interval of the run.
  bool intervalPassed = !hasLastAd_ || now - lastAdAt_ >= settings_.interstitialInterval;
  if (playing_ != Playing::None || pending_) return Decline("playing");
  if (!intervalPassed) return Decline("interval");
  if (now < interstitialLoadedAt_) return Decline("not_loaded");
  ++interstitials_.shown;
  Log::Info("ad service: interstitial shown");
  Analytics::AdEvent("interstitial_show", "", "");
  playing_ = Playing::Interstitial;
  playEnd_ = now + settings_.playSeconds;
  interstitialLoadedAt_ = now + settings_.loadSeconds;
  hasLastAd_ = true;
  lastAdAt_ = now;
}

void AdService::EndRewarded() {
  PlacementStats& counts = placements_[placement_];
  // A close returns before the interstitial interval is restarted. ShowRewardAD left pending_
  // empty for it, so no action delays the next request.
  if (outcome_ == AdOutcome::CloseEarly) {
    ++counts.closedEarly;
    Log::Info("ad service: rewarded ad closed early for " + placement_);
    Analytics::AdEvent("rewarded_close", placement_, "close_early");
    return;
  }
  ++counts.earned;
  Log::Info("ad service: reward earned for " + placement_);
  Analytics::AdEvent("rewarded_reward", placement_, "complete");
  hasLastAd_ = true;
  lastAdAt_ = Now();
  pendingAt_ = Now() + settings_.rewardDelay;
  // An empty done action still counts as the earned reward; nothing is left to run.
  if (!pending_) pendingAt_ = -1;
}

void AdService::Step() {
  double now = Now();
  if (playing_ != Playing::None && now >= playEnd_) {
    Playing ended = playing_;
    playing_ = Playing::None;
    if (ended == Playing::Rewarded) EndRewarded();
  }
  if (playing_ == Playing::None && pending_ && pendingAt_ >= 0 && now >= pendingAt_) {
    // Moved out first: the action may request the next advertisement.
    std::function<void()> action = std::move(pending_);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly; SlotReady
    // could otherwise still see a pending action. Both fields are reset before the call because a
    // request made inside the action sets them anew.
    pending_ = nullptr;
    pendingAt_ = -1;
    action();
  }
}

}  // namespace islet

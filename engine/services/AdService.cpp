#include "engine/services/AdService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SingletonRegistry.h"

namespace islet {
namespace {
AdService* g_adService = nullptr;
}  // namespace

AdService& AdService::Instance() { return RegistryInstance(g_adService); }

AdService::AdService() { systemId_ = Engine::Instance().AddSystem(FramePhase::Routines, [this] { Step(); }); }

AdService::~AdService() {
  if (Engine::Exists()) Engine::Instance().RemoveSystem(systemId_);
}

double AdService::Now() const { return Engine::Instance().UnscaledTimeSinceStart(); }

bool AdService::IsRewardADReady() const { return playing_ == Playing::None && !pending_ && Now() >= rewardedLoadedAt_; }

AdService::Outcome AdService::DrawOutcome() const {
  if (settings_.failChance <= 0 && settings_.closeChance <= 0) return Outcome::Earned;
  float roll = Random::Value();
  if (roll < settings_.failChance) return Outcome::Failed;
  if (roll < settings_.failChance + settings_.closeChance) return Outcome::Closed;
  return Outcome::Earned;
}

void AdService::ShowRewardAD(std::string_view placement, std::function<void()> done, std::function<void()> failed) {
  if (!IsRewardADReady()) {
    Log::Info("ad service: no rewarded ad ready for " + std::string(placement));
    return;
  }
  placement_ = placement;
  rewardedLoadedAt_ = Now() + settings_.loadSeconds;
  outcome_ = DrawOutcome();
  if (outcome_ == Outcome::Failed) {
    ++stats_.rewardedFailed;
    Log::Info("ad service: rewarded ad failed to show for " + placement_);
    pending_ = std::move(failed);
    pendingAt_ = Now() + settings_.rewardDelay;
    // An empty action still blocks the slot until its time, like a real failed request.
    if (!pending_) pending_ = [] {};
    return;
  }
  ++stats_.rewardedShown;
  Log::Info("ad service: rewarded ad shown for " + placement_);
  playing_ = Playing::Rewarded;
  playEnd_ = Now() + settings_.playSeconds;
  pending_ = outcome_ == Outcome::Earned ? std::move(done) : nullptr;
}

void AdService::ShowInterstitialAD() {
  double now = Now();
  bool intervalPassed = !hasLastAd_ || now - lastAdAt_ >= settings_.interstitialInterval;
  if (playing_ != Playing::None || pending_ || !intervalPassed || now < interstitialLoadedAt_) {
    ++stats_.interstitialsDeclined;
    return;
  }
  ++stats_.interstitialsShown;
  Log::Info("ad service: interstitial shown");
  playing_ = Playing::Interstitial;
  playEnd_ = now + settings_.playSeconds;
  interstitialLoadedAt_ = now + settings_.loadSeconds;
  hasLastAd_ = true;
  lastAdAt_ = now;
}

void AdService::EndRewarded() {
  if (outcome_ == Outcome::Closed) {
    ++stats_.rewardedClosed;
    Log::Info("ad service: rewarded ad closed early for " + placement_);
    return;
  }
  ++stats_.rewardedEarned;
  Log::Info("ad service: reward earned for " + placement_);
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
    pending_ = nullptr;
    pendingAt_ = -1;
    action();
  }
}

}  // namespace islet

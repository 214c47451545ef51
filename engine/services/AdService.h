#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace islet {

// The publisher's advertisement service, served locally: it simulates one rewarded and one
// interstitial advertisement slot so the game's ad flows run headless and deterministically.
//
// A slot starts loaded; a shown advertisement empties it and the next one loads
// Settings::loadSeconds later. A rewarded advertisement plays for playSeconds, then ends as
// earned (the done action runs rewardDelay seconds later), closed early (no action) or failed
// to show (the failed action runs rewardDelay seconds after the request); the outcome is drawn
// from the run's seeded Random only when a close or fail chance is set. An interstitial is
// shown only when one is loaded, nothing is playing and interstitialInterval seconds have
// passed since the last interstitial or earned reward. All times are unscaled frame time, so a
// paused game still finishes its advertisement. Main thread only; actions run inside the
// engine's routine phase of a frame.
class AdService {
 public:
  struct Settings {
    float loadSeconds = 2.0f;
    float playSeconds = 5.0f;
    float rewardDelay = 0.1f;
    float interstitialInterval = 30.0f;
    // Chances, 0..1, that a rewarded advertisement fails to show or is closed before the
    // reward; the rest are earned.
    float failChance = 0.0f;
    float closeChance = 0.0f;
  };

  // What the service has done so far in this run, for the simulator's timeline and tests.
  struct Stats {
    int rewardedShown = 0;
    int rewardedEarned = 0;
    int rewardedClosed = 0;
    int rewardedFailed = 0;
    int interstitialsShown = 0;
    int interstitialsDeclined = 0;
  };

  // The engine-level instance; created on first use, it registers its per-frame step.
  static AdService& Instance();

  AdService();
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // Replaces the settings; a running advertisement keeps the times it started with.
  void SetSettings(const Settings& settings) { settings_ = settings; }
  const Settings& GetSettings() const { return settings_; }
  const Stats& GetStats() const { return stats_; }

  // True when a rewarded advertisement is loaded and nothing is playing.
  bool IsRewardADReady() const;
  // Plays a rewarded advertisement for `placement`. Not ready: nothing is shown, no action
  // runs (logged). Otherwise exactly one of: `done` once after the reward was earned, `failed`
  // once when it could not be shown, nothing when the player closed it. Either action may be
  // empty and may start another advertisement.
  void ShowRewardAD(std::string_view placement, std::function<void()> done, std::function<void()> failed);
  // Shows an interstitial when the interval has passed, one is loaded and nothing plays;
  // otherwise does nothing (counted as declined). Returns at once either way.
  void ShowInterstitialAD();
  // True while an advertisement of either kind is on screen.
  bool IsPlaying() const { return playing_ != Playing::None; }

 private:
  enum class Playing { None, Rewarded, Interstitial };
  enum class Outcome { Earned, Closed, Failed };

  void Step();
  double Now() const;
  Outcome DrawOutcome() const;
  void EndRewarded();

  Settings settings_;
  Stats stats_;
  int systemId_ = 0;
  Playing playing_ = Playing::None;
  Outcome outcome_ = Outcome::Earned;
  std::string placement_;
  double playEnd_ = 0;
  // The pending action and when it runs (negative: none).
  std::function<void()> pending_;
  double pendingAt_ = -1;
  // When each slot is loaded again.
  double rewardedLoadedAt_ = 0;
  double interstitialLoadedAt_ = 0;
  // Start of the interstitial interval; none before the first advertisement.
  bool hasLastAd_ = false;
  double lastAdAt_ = 0;
};

}  // namespace islet

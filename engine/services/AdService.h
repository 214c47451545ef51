#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace islet {

// How one rewarded advertisement ends.
enum class AdOutcome {
  Complete,    // watched to the end: the done action runs
  CloseEarly,  // closed before the reward: no action
  FailToShow,  // could not be shown: the failed action runs
  NotReady,    // none was loaded when the game asked
};

// The publisher's advertisement service, served locally: it simulates one rewarded and one
// interstitial advertisement slot so the game's ad flows run headless and deterministically.
//
// A slot starts loaded; a shown advertisement empties it and the next one loads
// Settings::loadSeconds later. A rewarded advertisement plays for playSeconds, then ends as
// earned (the done action runs rewardDelay seconds later), closed early (no action) or failed
// to show (the failed action runs rewardDelay seconds after the request). The outcome of a
// request is the first scripted one that matches its placement (QueueOutcome), else the
// default outcome when one is set, else a draw from the run's seeded Random when a close or
// fail chance is set, else earned. An interstitial is shown only when one is loaded, nothing
// is playing and interstitialInterval seconds have passed since the last interstitial or
// earned reward. All times are unscaled frame time, so a paused game still finishes its
// advertisement. While a rewarded advertisement plays and until its action has run the
// service is modal: buttons refuse clicks. Each request and what became of it is reported to
// Analytics as an "ads" event with its placement and reason. Main thread only; actions run
// inside the engine's routine phase of a frame. Nothing is stored, so erasing the save store cannot disturb it.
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
    // False: no rewarded advertisement is ever ready.
    bool rewardedReady = true;
    // The outcome of every request that no scripted outcome matches (replaces the chances).
    std::optional<AdOutcome> defaultOutcome;
  };

  // What the service has done so far in this run, over every placement, for the simulator's
  // timeline and tests.
  struct Stats {
    int rewardedShown = 0;
    int rewardedEarned = 0;
    int rewardedClosed = 0;
    int rewardedFailed = 0;
    int interstitialsShown = 0;
    int interstitialsDeclined = 0;
  };
  // The same for one rewarded placement; notReady counts the times the game found none ready.
  struct PlacementStats {
    int requested = 0;
    int shown = 0;
    int earned = 0;
    int closedEarly = 0;
    int failed = 0;
    int notReady = 0;
  };
  struct InterstitialStats {
    int requested = 0;
    int shown = 0;
    std::map<std::string, int> declined;  // by reason: "playing", "interval", "not_loaded"
  };

  // The engine-level instance; created on first use, it registers its per-frame step.
  static AdService& Instance();
  // A rewarded advertisement is playing or its action is still to run (false when the service
  // was never created). Buttons ask this to refuse clicks meanwhile.
  static bool IsModal();

  AdService();
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // Replaces the settings; a running advertisement keeps the times it started with.
  void SetSettings(const Settings& settings) { settings_ = settings; }
  const Settings& GetSettings() const { return settings_; }
  // The totals of the per-placement and interstitial counts below.
  Stats GetStats() const;
  const std::map<std::string, PlacementStats>& GetPlacementStats() const { return placements_; }
  const InterstitialStats& GetInterstitialStats() const { return interstitials_; }

  // The outcome of the next rewarded request of `placement` (empty: of any placement), after
  // those already queued. NotReady makes that request find no advertisement ready.
  void QueueOutcome(AdOutcome outcome, std::string placement = {});
  // The queued outcomes not used yet, oldest first, with their placement ("" = any).
  const std::deque<std::pair<AdOutcome, std::string>>& QueuedOutcomes() const { return queue_; }

  // True when a rewarded advertisement is loaded and nothing is playing. Asked for a
  // placement, a queued NotReady outcome of that placement is used up by the answer, and a
  // false answer counts as not ready for it.
  bool IsRewardADReady(std::string_view placement = {});
  // Plays a rewarded advertisement for `placement`. Not ready: nothing is shown, no action
  // runs (logged). Otherwise exactly one of: `done` once after the reward was earned, `failed`
  // once when it could not be shown, nothing when the player closed it. Either action may be
  // empty and may start another advertisement.
  void ShowRewardAD(std::string_view placement, std::function<void()> done, std::function<void()> failed);
  // Shows an interstitial when the interval has passed, one is loaded and nothing plays;
  // otherwise does nothing (counted as declined with its reason). Returns at once either way.
  void ShowInterstitialAD();
  // True while an advertisement of either kind is on screen.
  bool IsPlaying() const { return playing_ != Playing::None; }
  // The placement of the rewarded advertisement playing or waiting for its action; "" when none.
  const std::string& ActivePlacement() const;
  // How far the rewarded advertisement on screen has played: the seconds it plays in all and
  // the seconds left (both 0 when none plays). What a player watches count down.
  double RewardedPlaySeconds() const { return playing_ == Playing::Rewarded ? playLength_ : 0; }
  double RewardedSecondsLeft() const;
  // The service of this run, or null when nothing has created it yet (never creates it).
  static AdService* Existing();

 private:
  enum class Playing { None, Rewarded, Interstitial };

  void Step();
  double Now() const;
  bool SlotReady() const;
  // Why the slot is not ready: "disabled", "playing" or "not_loaded".
  const char* NotReadyReason() const;
  // Takes the first queued outcome for `placement`, if any.
  std::optional<AdOutcome> TakeQueued(std::string_view placement, bool notReadyOnly);
  AdOutcome DrawOutcome(std::string_view placement);
  void EndRewarded();
  void Decline(const char* reason);

  Settings settings_;
  std::map<std::string, PlacementStats> placements_;
  InterstitialStats interstitials_;
  std::deque<std::pair<AdOutcome, std::string>> queue_;
  int systemId_ = 0;
  Playing playing_ = Playing::None;
  AdOutcome outcome_ = AdOutcome::Complete;
  std::string placement_;
  double playEnd_ = 0;
  double playLength_ = 0;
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

#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "app/ScriptVerb.h"
#include "app/SimPlayer.h"
#include "app/SimScript.h"
#include "app/SimTrace.h"
#include "app/SimWatcher.h"
#include "app/Timeline.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/services/AdService.h"

namespace islet::app {

// What the rewarded advertisements do in a whole run (`--ads`).
enum class SimAds {
  Default,   // the service's own behaviour (earned after playing); the autoplayer takes no offer
  Complete,  // every ad is earned and the autoplayer takes the offers
  Never,     // no ad is ever ready
  Fail,      // every ad fails to show; the autoplayer still tries the offers
};

// Everything `islet sim` was asked to do, read from the command line.
struct SimOptions {
  uint32_t seed = 1;
  double dt = 1.0 / 30.0;
  double maxGameSeconds = 7200;
  std::filesystem::path dataDir;
  std::optional<SimCondition> until;
  bool autoplay = true;
  bool buyUpgrades = true;  // the autoplayer buys upgrades
  std::optional<std::vector<ScriptCommand>> script;
  std::string stateOut;
  bool quiet = false;
  bool progress = false;  // the one-line progress display (a terminal, not quiet)
  int64_t clockSeconds = 1767225600;  // 2026-01-01T00:00:00Z
  SimAds ads = SimAds::Default;
  // Run after every boot (before its first frame) and at the end while the game still runs.
  std::function<void()> onBoot, onFinish;
  // Run after every frame (the audio recording mixes the frame's sound there).
  std::function<void()> onStep;
  // Set by a signal handler to the signal's number: the run stops after the frame under way,
  // saves, writes its outputs and ends with 128 + the number.
  const std::atomic<int>* stopSignal = nullptr;
};

// One simulation: boots the game on the data directory, steps fixed frames while the script
// and the autoplayer act, reboots for the script's restarts and crashes, keeps the timeline,
// and decides the exit status (0 reached / done, 1 failed or not reached in time). Game time
// and frames count on across reboots. The wall clock is simulated: it starts at the given
// epoch and moves with unscaled game time (and the script's clock commands).
class SimRunner {
 public:
  // `trace`, when given, receives the samples, the timeline and the summary.
  explicit SimRunner(SimOptions options, std::unique_ptr<SimTrace> trace = nullptr);
  ~SimRunner();
  SimRunner(const SimRunner&) = delete;
  SimRunner& operator=(const SimRunner&) = delete;

  // Runs to the end and returns the exit status.
  int Run();
  // The store could not be opened for the game (the run said why and did nothing).
  bool StoreRefused() const { return storeRefused_; }
  // Refused because another program holds it.
  bool StoreInUse() const { return storeInUse_; }
  // Game seconds and frames of the whole simulation, across reboots.
  double GameSeconds() const { return Now(); }
  int64_t TotalFrames() const { return Frames(); }

 private:
  // The command table names each command's member below.
  friend std::span<const ScriptVerb> ScriptVerbs();
  using Outcome = ScriptOutcome;
  enum class Stop { Quit, Crash };

  // False (the reason printed) when the store could not be opened for the game.
  bool Boot();
  void Shutdown(Stop how);
  void Step();
  void Emit(const std::string& text);
  double Now() const;
  int64_t Frames() const;
  // The state dump, or only its top-level key `only`.
  nlohmann::ordered_json Dump(std::string_view only = {}) const;

  // With `actual`, also says what was found.
  bool Holds(const SimCondition& c, std::string* actual = nullptr);
  bool Compare(const Comparison& c, std::string& actual, std::string& why);
  std::optional<nlohmann::json> Resolve(const ScriptValue& v, std::string& why) const;
  // The script's commands, one member each (a row of ScriptVerbs() names it), called in every
  // frame from the command's first until it is done or fails.
  Outcome RunWait(const ScriptCommand& c);
  Outcome RunUntil(const ScriptCommand& c);
  Outcome RunClock(const ScriptCommand& c);
  Outcome RunClick(const ScriptCommand& c);
  Outcome RunTap(const ScriptCommand& c);
  Outcome RunTapWorker(const ScriptCommand& c);
  Outcome RunTapMarker(const ScriptCommand& c);
  Outcome RunAutoplay(const ScriptCommand& c);
  Outcome RunAds(const ScriptCommand& c);
  Outcome RunDrag(const ScriptCommand& c);
  Outcome RunPinch(const ScriptCommand& c);
  Outcome RunFocus(const ScriptCommand& c);
  Outcome RunRestart(const ScriptCommand& c);
  Outcome RunCrash(const ScriptCommand& c);
  Outcome RunCorruptStore(const ScriptCommand& c);
  Outcome RunExpect(const ScriptCommand& c);
  Outcome RunRemember(const ScriptCommand& c);
  Outcome RunExpectWindow(const ScriptCommand& c);
  Outcome RunExpectNode(const ScriptCommand& c);
  Outcome RunUntilNode(const ScriptCommand& c);
  Outcome RunExpectText(const ScriptCommand& c);
  Outcome RunExpectLog(const ScriptCommand& c);
  Outcome RunExpectNoLog(const ScriptCommand& c);
  Outcome RunExpectNoErrors(const ScriptCommand& c);
  Outcome RunExpectTimeline(const ScriptCommand& c);

  // Starts the running command's limit of `seconds` in its first frame; whether it has passed.
  bool LimitReached(double seconds);
  // A touch that hit something or was ignored is done; one that found no target fails.
  Outcome Touched(const ScriptCommand& c, TouchResult r);
  // Stops the game as `how` says (after saving it for a quit) and boots it again;
  // `corrupt` overwrites the store between the two.
  Outcome Reboot(Stop how, bool corrupt);
  Outcome Gesture(const ScriptCommand& c, bool drag);
  bool NodeHolds(const ScriptCommand& c, std::string& actual) const;
  Outcome CheckLog(const ScriptCommand& c, bool wanted);
  Outcome Fail(const ScriptCommand& c, const std::string& expected, const std::string& actual);
  void ReportStall(const std::string& why);
  void Progress(bool force);
  void ClearProgress();
  // Writes the state dump when asked for; false (the reason printed) when it cannot.
  bool Finish();
  // Whether everything the run changed is on disk; prints why not.
  bool Saved();

  SimOptions options_;
  ManualClock clock_;
  double unscaledSeconds_ = 0;
  int64_t clockOffsetMs_ = 0;
  std::unique_ptr<GameSession> session_;
  bool storeRefused_ = false;
  bool storeInUse_ = false;
  double baseSeconds_ = 0;
  int64_t baseFrames_ = 0;
  LogCapture log_;
  std::unique_ptr<SimTrace> trace_;
  size_t logMark_ = 0;
  Timeline timeline_;
  SimWatcher watcher_;
  Autoplayer autoplayer_;
  bool autoplay_ = true;
  // The ad service's settings, given again to the service of every boot.
  AdService::Settings adSettings_;
  std::map<std::string, nlohmann::json> remembered_;
  // The running script command: its index and, for wait and until, when it ends.
  size_t pc_ = 0;
  bool started_ = false;
  double deadline_ = 0;
  double commandStart_ = 0;  // when the running gesture began
  bool lifting_ = false;      // the gesture's fingers lift in the next frame
  double lastProgressWall_ = -1;
  bool progressShown_ = false;
};

}  // namespace islet::app

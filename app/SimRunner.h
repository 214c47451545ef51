#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "app/SimScript.h"
#include "app/SimWatcher.h"
#include "app/Timeline.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace islet::app {

// Everything `islet sim` was asked to do, read from the command line.
struct SimOptions {
  uint32_t seed = 1;
  double dt = 1.0 / 30.0;
  double maxGameSeconds = 7200;
  std::filesystem::path dataDir;
  std::optional<SimCondition> until;
  bool autoplay = true;
  std::optional<std::vector<ScriptCommand>> script;
  std::string stateOut;
  bool quiet = false;
  bool progress = false;  // the one-line progress display (a terminal, not quiet)
  int64_t clockSeconds = 1767225600;  // 2026-01-01T00:00:00Z
};

// One simulation: boots the game on the data directory, steps fixed frames while the script
// and the autoplayer act, reboots for the script's restarts and crashes, keeps the timeline,
// and decides the exit status (0 reached / done, 1 failed or not reached in time). Game time
// and frames count on across reboots. The wall clock is simulated: it starts at the given
// epoch and moves with unscaled game time (and the script's clock commands).
class SimRunner {
 public:
  explicit SimRunner(SimOptions options);
  ~SimRunner();
  SimRunner(const SimRunner&) = delete;
  SimRunner& operator=(const SimRunner&) = delete;

  // Runs to the end and returns the exit status.
  int Run();
  // The store could not be opened for the game (the run said why and did nothing).
  bool StoreRefused() const { return storeRefused_; }
  // Game seconds and frames of the whole simulation, across reboots.
  double GameSeconds() const { return Now(); }
  int64_t TotalFrames() const { return Frames(); }

 private:
  enum class Outcome { Done, Pending, Failed };
  enum class Stop { Quit, Crash };

  // False (the reason printed) when the store could not be opened for the game.
  bool Boot();
  void Shutdown(Stop how);
  void Step();
  void Emit(const std::string& text);
  double Now() const;
  int64_t Frames() const;
  nlohmann::ordered_json Dump() const;

  bool Holds(const SimCondition& c, std::string& actual);
  bool Compare(const Comparison& c, std::string& actual, std::string& why);
  std::optional<nlohmann::json> Resolve(const ScriptValue& v, std::string& why) const;
  Outcome Execute(const ScriptCommand& c);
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
  double baseSeconds_ = 0;
  int64_t baseFrames_ = 0;
  LogCapture log_;
  size_t logMark_ = 0;
  Timeline timeline_;
  SimWatcher watcher_;
  Autoplayer autoplayer_;
  bool autoplay_ = true;
  std::map<std::string, nlohmann::json> remembered_;
  // The running script command: its index and, for wait and until, when it ends.
  size_t pc_ = 0;
  bool started_ = false;
  double deadline_ = 0;
  double lastProgressWall_ = -1;
  bool progressShown_ = false;
};

}  // namespace islet::app

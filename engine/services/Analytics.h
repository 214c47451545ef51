#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace islet {

// The publisher's custom analytics event call, served locally: each event is appended as one
// JSON line to analytics.jsonl in the data directory, so that a run can be inspected
// afterwards, and kept in memory for the run, so that tests and the simulator's state dump can
// read what was reported. A line holds the wall-clock time in whole Unix seconds, the frame,
// the source ("game" for the game's own events, "ads" for what the ad service did) and the
// event; game events carry their values, ad events their placement and reason:
//   {"ts":1700000000,"frame":812,"src":"game","event":"UnlockLand","values":[2]}
//   {"ts":1700000000,"frame":900,"src":"ads","event":"rewarded_show","placement":"Manager","reason":""}
// The file is kept to a size: once it passes kRotateBytes it becomes analytics.jsonl.1 (the
// older part it replaces is dropped) and a new file begins.
// Main thread only.
class Analytics {
 public:
  struct Record {
    std::string src;
    std::string name;
    std::vector<int> values;
    // Ad events only.
    std::string placement;
    std::string reason;
  };

  static constexpr const char* kFileName = "analytics.jsonl";
  // About a hundred games' events.
  static constexpr std::uintmax_t kRotateBytes = 1 << 20;

  // Directs later events to <dataDir>/analytics.jsonl (the directory must exist). Replaces a
  // previous directory.
  static void Open(const std::filesystem::path& dataDir);
  // Stops writing; later events are kept in memory only.
  static void Close();
  // The file events go to; empty while closed.
  static const std::filesystem::path& LogPath();

  // Appends one game event line. A closed sink or a failed write logs a warning and the line
  // is lost (the event is still kept in memory).
  static void Event(std::string_view name, const std::vector<int>& values);
  // Appends one ad service event line. The service also runs without a data directory (engine
  // tests, tools): then the event is kept in memory only, without a warning.
  static void AdEvent(std::string_view name, std::string_view placement, std::string_view reason);
  // Every event reported since the engine's singletons were last torn down, in order.
  static const std::vector<Analytics::Record>& Events();
};

}  // namespace islet

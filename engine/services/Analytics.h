#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace islet {

// The publisher's custom analytics event call, served locally: each event is appended as one
// JSON line {"event": name, "values": [...]} to analytics.log in the data directory, so that a
// run can be inspected afterwards, and kept in memory for the run, so that tests and the
// simulator's state dump can read what was reported. Main thread only.
class Analytics {
 public:
  struct Record {
    std::string name;
    std::vector<int> values;
  };

  static constexpr const char* kFileName = "analytics.log";

  // Directs later events to <dataDir>/analytics.log (the directory must exist). Replaces a
  // previous directory.
  static void Open(const std::filesystem::path& dataDir);
  // Stops writing; later events are dropped with a warning.
  static void Close();
  // The file events go to; empty while closed.
  static const std::filesystem::path& LogPath();

  // Appends one event line. A closed sink or a failed write logs a warning and drops the event.
  static void Event(std::string_view name, const std::vector<int>& values);
  // Every event reported since the engine's singletons were last torn down, in order.
  static const std::vector<Analytics::Record>& Events();
};

}  // namespace islet

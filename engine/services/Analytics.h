#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace islet {

// The publisher's custom analytics event call, served locally: each event is appended as one
// JSON line {"event": name, "values": [...]} to analytics.log in the data directory, so that a
// run can be inspected afterwards and tests can read what was reported. Main thread only.
class Analytics {
 public:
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
};

}  // namespace islet

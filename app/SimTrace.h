#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace islet::app {

// The figures a timeline line carries, read back from its text: {"kind": "claim", "task": 3,
// "name": "Workbench"}, {"kind": "boat_stage", "stage": 2, "stages": 5}, ... Kinds: state,
// window, tip, claim, making, complete, upgrade, boat_stage, rescue_shown, rescue, fill,
// area_unlocked, ad; anything else is "other".
nlohmann::ordered_json ClassifyEvent(std::string_view text);

// The simulator's trace, JSON lines a sweep reads back: a "sample" every `every` game seconds
// (warehouses, each worker's state and task, the current task and what it still needs, the
// schedule), each timeline line as an "event" with its figures, and at the end one "summary"
// holding the state dump's figures (everything but the store). Samples are written with plain
// formatting, not a JSON tree, so a traced run costs little more than an untraced one.
class SimTrace {
 public:
  // Opens `path` for writing (truncating it); null with `error` set when that fails.
  static std::unique_ptr<SimTrace> Open(const std::string& path, double every, std::string& error);
  ~SimTrace();
  SimTrace(const SimTrace&) = delete;
  SimTrace& operator=(const SimTrace&) = delete;

  // Writes a sample when one is due: at the first call and then every `every` game seconds.
  void Tick(double gameSeconds);
  void Event(double gameSeconds, std::string_view text);
  // The summary line; returns false, with the file removed, when anything of the trace could
  // not be written (a trace cut short is never left behind to be read as whole).
  bool Finish(const nlohmann::ordered_json& dump);

 private:
  SimTrace(std::FILE* out, std::string path, double every) : out_(out), path_(std::move(path)), every_(every) {}
  void Sample(double gameSeconds);

  std::FILE* out_;
  std::string path_;
  double every_;
  double next_ = 0;
  std::string line_;  // reused for every sample
};

}  // namespace islet::app

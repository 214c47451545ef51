#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScriptVerb.h"

namespace islet::app {

// A value written in a scenario script: JSON text, a remembered value ($NAME), a remembered
// number with one operation on it ($NAME+75, $NAME-1, $NAME*2, $NAME/4) or the TaskId of the
// task with a name (@NAME), resolved when the command runs.
struct ScriptValue {
  enum class Kind { Json, Remembered, TaskName };
  Kind kind = Kind::Json;
  nlohmann::json json;
  std::string name;
  char arithmetic = 0;  // Remembered: '+', '-', '*', '/' with `operand`, or 0 for the value as kept
  double operand = 0;
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Contains, Lacks, Exists, Absent };

// POINTER OP VALUE over the state dump.
struct Comparison {
  std::string pointer;
  CompareOp op = CompareOp::Eq;
  ScriptValue value;
  bool any = false;  // holds for one match of a `*` pointer instead of all
};

// What `--until` and the script's `until` wait for.
struct SimCondition {
  enum class Kind { BoatComplete, Task, Areas, Main, Compare };
  Kind kind = Kind::Main;
  int taskId = 0;          // Task, when taskName is empty
  std::string taskName;    // Task given as @NAME
  int number = 0;          // Task: level; Areas: count
  Comparison compare;      // Compare
};

// Parses a named condition: boat-complete, task:ID:LEVEL, task:@NAME:LEVEL, areas:N, main.
std::optional<SimCondition> ParseNamedCondition(std::string_view text);

// One parsed line. Which fields are used depends on its command.
struct ScriptCommand {
  const ScriptVerb* verb = nullptr;
  int line = 0;
  std::string source;             // the line as written, for failure messages
  double seconds = 0;             // wait, clock (signed), until's limit, drag/pinch length, ads play-seconds
  int number = 0;                 // tap-worker, tap-marker
  bool on = false;                // autoplay on, focus gained, window open, ads ready on
  std::string name;               // window, remembered name, log level, ads subcommand
  std::string path;               // node path, pointer of remember, ads placement ("" = any)
  std::string text;               // expect-log, expect-timeline, node check, ads outcome
  double points[4] = {};          // drag: x0 y0 x1 y1 as screen fractions; pinch: factor in [0]
  ScriptValue value;              // expect-text
  SimCondition condition;         // until
  Comparison compare;             // expect
};

struct ScriptParseError {
  int line = 0;
  std::string message;
};

// A whole script, or the first line that does not parse.
struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptParseError> error;
};

// The most commands a script may hold: each stays parsed for the whole run (about half a
// kilobyte), so a file of millions of tiny lines would take gigabytes.
constexpr size_t kMaxScriptCommands = 100000;

// Parses script text. Never throws: any input gives commands or an error with its line.
ParsedScript ParseScript(std::string_view text);

// Splits one line into arguments: spaces separate, 'single quotes' and JSON "strings" may hold
// spaces, `#` at the start or after a space begins a comment. Nothing on error (`why` says).
std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string& why);

}  // namespace islet::app

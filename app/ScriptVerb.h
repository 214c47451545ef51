#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace islet::app {

struct ScriptCommand;
class SimRunner;

// What a running script command did in this frame: finished, runs on in the next, or failed
// (its failure printed).
enum class ScriptOutcome { Done, Pending, Failed };

// One command of the scenario scripts. A new command is one more row of ScriptVerbs() with its
// two functions: `parse` reads a line of it (args[0] is the name) into the command, `run` acts on
// it in every frame until it is done or fails.
struct ScriptVerb {
  std::string_view name;
  // The form a line of the wrong shape is told it should have (expect and expect-any tell the
  // comparison's three forms instead).
  std::string_view usage;
  bool (*parse)(const ScriptVerb& verb, const std::vector<std::string>& args, ScriptCommand& c, std::string& why);
  ScriptOutcome (SimRunner::*run)(const ScriptCommand& c);
};

// Every command, in the order the README's command table lists them.
std::span<const ScriptVerb> ScriptVerbs();

// The command of that name, or null.
const ScriptVerb* FindScriptVerb(std::string_view name);

}  // namespace islet::app

/*
 * Turns script text into a list of commands, or into one error with its line number and no
 * commands. Each line is split into arguments, and the verb found for the first argument parses
 * that line into a command. Named conditions are read separately, straight from their text, and
 * give nullopt when malformed.
 */
#include "app/SimScript.h"

#include "engine/core/Format.h"

namespace islet::app {
namespace {

// `min` itself is accepted; unreadable text and a number below `min` both give nullopt.
std::optional<int> ToInt(std::string_view text, int min) {
  auto v = ParseInt(text);
  if (!v || *v < min) return std::nullopt;
  return v;
}

// args[0] names the command; its row of ScriptVerbs() reads the rest.
bool ParseCommand(const std::vector<std::string>& args, ScriptCommand& c, std::string& why) {
  c.verb = FindScriptVerb(args[0]);
  if (!c.verb) {
    why = "unknown command '" + args[0] + "'";
    return false;
  }
  return c.verb->parse(*c.verb, args, c, why);
}

}  // namespace

std::optional<SimCondition> ParseNamedCondition(std::string_view text) {
  SimCondition c;
  if (text == "boat-complete") {
    c.kind = SimCondition::Kind::BoatComplete;
    return c;
  }
  if (text == "main") {
    c.kind = SimCondition::Kind::Main;
    return c;
  }
  if (text.starts_with("areas:")) {
    auto n = ToInt(text.substr(6), 0);
    if (!n) return std::nullopt;
    c.kind = SimCondition::Kind::Areas;
    c.number = *n;
    return c;
  }
  if (text.starts_with("task:")) {
    std::string_view rest = text.substr(5);
    // The last colon splits off the level, so a name may hold colons: "task:@a:b:2" gives name
    // "a:b" and level 2. Refusing a colon at 0 keeps `task` non-empty for the `task[0]` test
    // below.
    size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    auto level = ToInt(rest.substr(colon + 1), 0);
    std::string_view task = rest.substr(0, colon);
    if (!level) return std::nullopt;
    c.kind = SimCondition::Kind::Task;
    c.number = *level;
    if (task[0] == '@') {
      if (task.size() < 2) return std::nullopt;
      c.taskName = std::string(task.substr(1));
      return c;
    }
    auto id = ToInt(task, 0);
    if (!id) return std::nullopt;
    c.taskId = *id;
    return c;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string& why) {
  std::vector<std::string> args;
  size_t i = 0;
  while (i < line.size()) {
    char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '#') break;  // at the start or after a space: a comment
    std::string arg;
    // A single quote counts only at the start of an argument. The quotes are dropped, nothing
    // inside is an escape, and '' gives an empty argument.
    if (ch == '\'') {
      size_t end = line.find('\'', i + 1);
      if (end == std::string_view::npos) {
        why = "unclosed single quote";
        return std::nullopt;
      }
      arg = std::string(line.substr(i + 1, end - i - 1));
      i = end + 1;
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        why = "a quoted argument must end at a space";
        return std::nullopt;
      }
      args.push_back(std::move(arg));
      continue;
    }
    // Double quotes stay in the argument and protect spaces and '#': k="a b" c splits into k="a b"
    // and c.
    bool inString = false;
    while (i < line.size()) {
      char c = line[i];
      if (!inString && (c == ' ' || c == '\t' || c == '\r')) break;
      if (c == '"') inString = !inString;
      // Copies the backslash here and the character after it below, so \" does not end the string.
      // The escape is kept undecoded.
      if (inString && c == '\\' && i + 1 < line.size()) arg += line[i++];
      arg += line[i++];
    }
    if (inString) {
      why = "unclosed string";
      return std::nullopt;
    }
    args.push_back(std::move(arg));
  }
  return args;
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  int lineNo = 0;
  size_t pos = 0;
  // With `<=`, text ending in a newline yields one last empty line, which is skipped; `pos` then
  // passes the size and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++lineNo;
    pos = end + 1;
    std::string why;
    auto args = SplitScriptLine(line, why);
    // Blank and comment lines count in `lineNo` but not towards the limit. A failed split goes on
    // to the error below, with `why` already set.
    if (args && args->empty()) continue;
    if (out.commands.size() == kMaxScriptCommands) {
      out.error = ScriptParseError{lineNo, "more than " + std::to_string(kMaxScriptCommands) + " commands"};
      out.commands.clear();
      return out;
    }
    ScriptCommand c;
    c.line = lineNo;
    c.source = std::string(line);
    if (args && ParseCommand(*args, c, why)) {
      out.commands.push_back(std::move(c));
      continue;
    }
    out.error = ScriptParseError{lineNo, why};
    out.commands.clear();
    return out;
  }
  return out;
}

}  // namespace islet::app

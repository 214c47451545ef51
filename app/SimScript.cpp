#include "app/SimScript.h"

#include <cmath>
#include <utility>

#include "engine/core/Format.h"
#include "game/ads/ADRewardType.h"

namespace islet::app {
namespace {

constexpr double kDefaultUntilLimit = 600;

std::optional<int> ToInt(std::string_view text, int min) {
  auto v = ParseInt(text);
  if (!v || *v < min) return std::nullopt;
  return v;
}

std::optional<ScriptValue> ParseValue(const std::string& text, std::string& why) {
  ScriptValue v;
  if (text.size() > 1 && text[0] == '$') {
    v.kind = ScriptValue::Kind::Remembered;
    size_t op = text.find_first_of("+-*/", 1);
    v.name = text.substr(1, op == std::string::npos ? std::string::npos : op - 1);
    why = "not a value: " + text;
    if (v.name.empty()) return std::nullopt;
    if (op == std::string::npos) {
      why.clear();
      return v;
    }
    auto operand = ParseDouble(std::string_view(text).substr(op + 1));
    if (!operand || !std::isfinite(*operand) || (text[op] == '/' && *operand == 0)) return std::nullopt;
    why.clear();
    v.arithmetic = text[op];
    v.operand = *operand;
    return v;
  }
  if (text.size() > 1 && text[0] == '@') {
    v.kind = ScriptValue::Kind::TaskName;
    v.name = text.substr(1);
    return v;
  }
  if (JsonNestingOverflowLine(text)) {
    why = "a value nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return std::nullopt;
  }
  v.json = nlohmann::json::parse(text, nullptr, false);
  if (v.json.is_discarded()) {
    why = "not a value: " + text;
    return std::nullopt;
  }
  return v;
}

std::optional<CompareOp> ParseOp(std::string_view op) {
  static constexpr std::pair<std::string_view, CompareOp> kOps[] = {
      {"=", CompareOp::Eq},  {"!=", CompareOp::Ne}, {"<", CompareOp::Lt},
      {"<=", CompareOp::Le}, {">", CompareOp::Gt},  {">=", CompareOp::Ge},
      {"contains", CompareOp::Contains}, {"lacks", CompareOp::Lacks},
  };
  for (auto& [name, value] : kOps)
    if (name == op) return value;
  return std::nullopt;
}

// Reads POINTER [OP] VALUE or POINTER exists|absent from args[first..].
bool ParseComparison(const std::vector<std::string>& args, size_t first, Comparison& out, std::string& why) {
  size_t n = args.size() - first;
  if (n < 2 || n > 3) {
    why = "expected POINTER OP VALUE, POINTER VALUE or POINTER exists|absent";
    return false;
  }
  out.pointer = args[first];
  if (out.pointer.empty() || out.pointer[0] != '/') {
    why = "a pointer starts with '/': " + out.pointer;
    return false;
  }
  if (n == 2 && (args[first + 1] == "exists" || args[first + 1] == "absent")) {
    out.op = args[first + 1] == "exists" ? CompareOp::Exists : CompareOp::Absent;
    return true;
  }
  const std::string& valueText = args[first + n - 1];
  if (n == 3) {
    auto op = ParseOp(args[first + 1]);
    if (!op) {
      why = "unknown comparison '" + args[first + 1] + "'";
      return false;
    }
    out.op = *op;
  }
  auto value = ParseValue(valueText, why);
  if (!value) return false;
  out.value = std::move(*value);
  return true;
}

// A TEXT argument: a JSON string is decoded, anything else is taken as written.
std::string TextArgument(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && !JsonNestingOverflowLine(text)) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_string()) return j.get<std::string>();
  }
  return text;
}

std::optional<double> ToSeconds(std::string_view text) {
  auto v = ParseDouble(text);
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 1e9) return std::nullopt;
  return v;
}

bool Arity(const std::vector<std::string>& args, size_t n, const char* form, std::string& why) {
  if (args.size() == n) return true;
  why = std::string("expected: ") + form;
  return false;
}

bool OneOf(const std::string& word, std::string_view a, std::string_view b, bool& isA, std::string& why) {
  if (word != a && word != b) {
    why = "expected " + std::string(a) + " or " + std::string(b) + ", not '" + word + "'";
    return false;
  }
  isA = word == a;
  return true;
}

std::optional<double> ToFraction(std::string_view text) {
  auto v = ParseDouble(text);
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 1) return std::nullopt;
  return v;
}

std::optional<double> ToPinchFactor(std::string_view text) {
  auto v = ParseDouble(text);
  if (!v || !std::isfinite(*v) || *v <= 0 || *v > 10) return std::nullopt;
  return v;
}

bool IsNodeState(const std::string& s) {
  return s == "shown" || s == "hidden" || s == "interactable" || s == "disabled";
}

// ads next OUTCOME [PLACEMENT] | ads ready on|off | ads play-seconds S
bool ParseAds(const std::vector<std::string>& args, ScriptCommand& c, std::string& why) {
  static constexpr const char* kForm =
      "expected: ads next complete|close-early|fail|not-ready [PLACEMENT], ads ready on|off or ads play-seconds S";
  if (args.size() < 3) {
    why = kForm;
    return false;
  }
  c.name = args[1];
  if (c.name == "next") {
    if (args.size() > 4) {
      why = kForm;
      return false;
    }
    c.text = args[2];
    if (c.text != "complete" && c.text != "close-early" && c.text != "fail" && c.text != "not-ready") {
      why = "unknown ad outcome '" + c.text + "' (complete, close-early, fail, not-ready)";
      return false;
    }
    if (args.size() == 4) {
      if (!EnumFromName<ADRewardType>(args[3])) {
        why = "unknown ad placement '" + args[3] + "'";
        return false;
      }
      c.path = args[3];
    }
    return true;
  }
  if (args.size() != 3) {
    why = kForm;
    return false;
  }
  if (c.name == "ready") return OneOf(args[2], "on", "off", c.on, why);
  if (c.name == "play-seconds") {
    auto s = ToSeconds(args[2]);
    if (!s) {
      why = "not a number of seconds: " + args[2];
      return false;
    }
    c.seconds = *s;
    return true;
  }
  why = kForm;
  return false;
}

// drag X0 Y0 X1 Y1 [SECONDS] | pinch FACTOR [SECONDS]; the length defaults to half a second.
bool ParseGesture(const std::vector<std::string>& args, size_t points, ScriptCommand& c, std::string& why) {
  const char* form = points == 4 ? "drag X0 Y0 X1 Y1 [SECONDS]" : "pinch FACTOR [SECONDS]";
  if (args.size() != points + 1 && args.size() != points + 2) {
    why = std::string("expected: ") + form;
    return false;
  }
  for (size_t i = 0; i < points; ++i) {
    std::optional<double> v = points == 4 ? ToFraction(args[i + 1]) : ToPinchFactor(args[i + 1]);
    if (!v) {
      why = points == 4 ? "a screen fraction is between 0 and 1: " + args[i + 1]
                        : "a pinch factor is above 0 and at most 10: " + args[i + 1];
      return false;
    }
    c.points[i] = *v;
  }
  c.seconds = 0.5;
  if (args.size() == points + 2) {
    auto s = ToSeconds(args.back());
    if (!s || *s <= 0) {
      why = "not a positive number of seconds: " + args.back();
      return false;
    }
    c.seconds = *s;
  }
  return true;
}

bool ParseUntil(const std::vector<std::string>& args, ScriptCommand& c, std::string& why) {
  std::vector<std::string> cond(args.begin() + 1, args.end());
  c.seconds = kDefaultUntilLimit;
  if (cond.size() >= 2 && cond[cond.size() - 2] == "within") {
    auto s = ToSeconds(cond.back());
    if (!s) {
      why = "not a number of seconds: " + cond.back();
      return false;
    }
    c.seconds = *s;
    cond.resize(cond.size() - 2);
  }
  if (cond.size() == 1) {
    auto named = ParseNamedCondition(cond[0]);
    if (!named) {
      why = "unknown condition '" + cond[0] + "'";
      return false;
    }
    c.condition = std::move(*named);
    return true;
  }
  if (cond.size() != 3) {
    why = "expected a condition, or POINTER OP VALUE, then optionally 'within SECONDS'";
    return false;
  }
  c.condition.kind = SimCondition::Kind::Compare;
  c.condition.compare.any = c.compare.any;
  return ParseComparison(cond, 0, c.condition.compare, why);
}

bool ParseCommand(const std::vector<std::string>& args, ScriptCommand& c, std::string& why) {
  const std::string& cmd = args[0];
  auto seconds = [&](const std::string& text) {
    auto s = ToSeconds(text);
    if (!s) why = "not a number of seconds: " + text;
    c.seconds = s.value_or(0);
    return s.has_value();
  };
  auto index = [&](const std::string& text) {
    auto v = ToInt(text, 0);
    if (!v) why = "not an index: " + text;
    c.number = v.value_or(0);
    return v.has_value();
  };
  if (cmd == "wait") {
    c.op = ScriptOp::Wait;
    return Arity(args, 2, "wait SECONDS", why) && seconds(args[1]);
  }
  if (cmd == "until" || cmd == "until-any") {
    c.op = ScriptOp::Until;
    c.compare.any = cmd == "until-any";
    if (args.size() < 2) {
      why = "expected: until COND [within SECONDS]";
      return false;
    }
    return ParseUntil(args, c, why);
  }
  if (cmd == "clock") {
    c.op = ScriptOp::Clock;
    if (!Arity(args, 2, "clock +SECONDS or clock -SECONDS", why)) return false;
    const std::string& a = args[1];
    if (a.size() < 2 || (a[0] != '+' && a[0] != '-')) {
      why = "expected +SECONDS or -SECONDS, not '" + a + "'";
      return false;
    }
    if (!seconds(a.substr(1))) return false;
    if (a[0] == '-') c.seconds = -c.seconds;
    return true;
  }
  if (cmd == "click") {
    c.op = ScriptOp::Click;
    if (!Arity(args, 3, "click WINDOW PATH", why)) return false;
    c.name = args[1];
    c.path = args[2];
    return true;
  }
  if (cmd == "tap") {
    c.op = ScriptOp::Tap;
    if (!Arity(args, 2, "tap PATH", why)) return false;
    c.path = args[1];
    return true;
  }
  if (cmd == "tap-worker" || cmd == "tap-marker") {
    c.op = cmd == "tap-worker" ? ScriptOp::TapWorker : ScriptOp::TapMarker;
    return Arity(args, 2, "tap-worker N / tap-marker N", why) && index(args[1]);
  }
  if (cmd == "autoplay") {
    c.op = ScriptOp::Autoplay;
    if (!Arity(args, 2, "autoplay on|off|restart", why)) return false;
    // restart: on, and the end screen's restart button is pressed too.
    c.text = args[1] == "restart" ? "restart" : "";
    c.on = !c.text.empty();
    return c.on || OneOf(args[1], "on", "off", c.on, why);
  }
  if (cmd == "ads") {
    c.op = ScriptOp::Ads;
    return ParseAds(args, c, why);
  }
  if (cmd == "drag" || cmd == "pinch") {
    c.op = cmd == "drag" ? ScriptOp::Drag : ScriptOp::Pinch;
    return ParseGesture(args, cmd == "drag" ? 4 : 1, c, why);
  }
  if (cmd == "focus") {
    c.op = ScriptOp::Focus;
    return Arity(args, 2, "focus lost|gained", why) && OneOf(args[1], "gained", "lost", c.on, why);
  }
  if (cmd == "restart" || cmd == "crash" || cmd == "corrupt-store" || cmd == "expect-no-errors") {
    c.op = cmd == "restart"   ? ScriptOp::Restart
           : cmd == "crash"   ? ScriptOp::Crash
           : cmd == "corrupt-store" ? ScriptOp::CorruptStore
                                    : ScriptOp::ExpectNoErrors;
    return Arity(args, 1, cmd.c_str(), why);
  }
  if (cmd == "expect" || cmd == "expect-any") {
    c.op = ScriptOp::Expect;
    c.compare.any = cmd == "expect-any";
    return ParseComparison(args, 1, c.compare, why);
  }
  if (cmd == "remember") {
    c.op = ScriptOp::Remember;
    if (!Arity(args, 3, "remember NAME POINTER", why)) return false;
    c.name = args[1];
    c.path = args[2];
    if (c.path.empty() || c.path[0] != '/') {
      why = "a pointer starts with '/': " + c.path;
      return false;
    }
    return true;
  }
  if (cmd == "expect-window") {
    c.op = ScriptOp::ExpectWindow;
    if (!Arity(args, 3, "expect-window NAME open|closed", why)) return false;
    c.name = args[1];
    return OneOf(args[2], "open", "closed", c.on, why);
  }
  if (cmd == "expect-node" || cmd == "until-node") {
    // until-node waits for what expect-node checks, up to its limit.
    bool until = cmd == "until-node";
    c.op = until ? ScriptOp::UntilNode : ScriptOp::ExpectNode;
    c.seconds = kDefaultUntilLimit;
    std::vector<std::string> words = args;
    if (until && words.size() == 6 && words[4] == "within") {
      auto s = ToSeconds(words[5]);
      if (!s) {
        why = "not a number of seconds: " + words[5];
        return false;
      }
      c.seconds = *s;
      words.resize(4);
    }
    if (!Arity(words, 4, until ? "until-node WINDOW PATH shown|hidden|interactable|disabled [within S]"
                               : "expect-node WINDOW PATH shown|hidden|interactable|disabled", why))
      return false;
    c.name = words[1];
    c.path = words[2];
    c.text = words[3];
    if (!IsNodeState(c.text)) {
      why = "expected shown, hidden, interactable or disabled, not '" + c.text + "'";
      return false;
    }
    return true;
  }
  if (cmd == "expect-text") {
    c.op = ScriptOp::ExpectText;
    if (!Arity(args, 4, "expect-text WINDOW PATH VALUE", why)) return false;
    c.name = args[1];
    c.path = args[2];
    auto v = ParseValue(args[3], why);
    if (!v) return false;
    c.value = std::move(*v);
    return true;
  }
  if (cmd == "expect-log" || cmd == "expect-no-log") {
    c.op = cmd == "expect-log" ? ScriptOp::ExpectLog : ScriptOp::ExpectNoLog;
    if (!Arity(args, 3, "expect-log / expect-no-log error|warning|info|any TEXT", why)) return false;
    c.name = args[1];
    if (c.name != "error" && c.name != "warning" && c.name != "info" && c.name != "any") {
      why = "expected error, warning, info or any, not '" + c.name + "'";
      return false;
    }
    c.text = TextArgument(args[2]);
    return true;
  }
  if (cmd == "expect-timeline") {
    c.op = ScriptOp::ExpectTimeline;
    if (!Arity(args, 2, "expect-timeline TEXT", why)) return false;
    c.text = TextArgument(args[1]);
    return true;
  }
  why = "unknown command '" + cmd + "'";
  return false;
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
    bool inString = false;
    while (i < line.size()) {
      char c = line[i];
      if (!inString && (c == ' ' || c == '\t' || c == '\r')) break;
      if (c == '"') inString = !inString;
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
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++lineNo;
    pos = end + 1;
    std::string why;
    auto args = SplitScriptLine(line, why);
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

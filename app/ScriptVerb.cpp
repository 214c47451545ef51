/*
 * Turns the words of one script line into a ScriptCommand and ties each command name to the
 * function that parses it and the SimRunner method that acts on it. FindScriptVerb gives the row;
 * its parse gets the words, name first, and returns false with a reason in why when the line is
 * wrong. The parsers share helpers for values, seconds, word counts and comparisons, and run
 * nothing themselves. They do not clear the fields they have no use for, so each line needs a
 * fresh command.
 */
#include "app/ScriptVerb.h"

#include <cmath>
#include <utility>

#include "app/SimRunner.h"
#include "app/SimScript.h"
#include "engine/core/Format.h"
#include "game/model/ads/ADRewardType.h"

namespace islet::app {
namespace {

using Args = std::vector<std::string>;

// The limit of until, until-any and until-node when the line has no `within`.
constexpr double kDefaultUntilLimit = 600;
constexpr std::string_view kTapIndexUsage = "tap-worker N / tap-marker N";
constexpr std::string_view kLogUsage = "expect-log / expect-no-log error|warning|info|any TEXT";

// The first character picks the form: $NAME, with an optional operator and number, is a remembered
// value, @NAME a task name, and the rest is JSON. A lone $ or @ is too short for the first two and
// fails as JSON.
std::optional<ScriptValue> ParseValue(const std::string& text, std::string& why) {
  ScriptValue v;
  if (text.size() > 1 && text[0] == '$') {
    v.kind = ScriptValue::Kind::Remembered;
    // The search starts after the $, and the first operator found ends the name: $gold*2 gives op
    // 5, the name gold, the arithmetic '*' and the operand 2. A remembered name with an operator
    // character in it can therefore not be read back whole.
    size_t op = text.find_first_of("+-*/", 1);
    v.name = text.substr(1, op == std::string::npos ? std::string::npos : op - 1);
    // Set ahead of the checks so that both failing returns below share it; each success clears it
    // again.
    why = "not a value: " + text;
    if (v.name.empty()) return std::nullopt;
    if (op == std::string::npos) {
      why.clear();
      return v;
    }
    auto operand = ParseDouble(std::string_view(text).substr(op + 1));
    // A zero divisor is refused while parsing, so a stored '/' comes with an operand other than 0.
    if (!operand || !std::isfinite(*operand) || (text[op] == '/' && *operand == 0)) return std::nullopt;
    why.clear();
    v.arithmetic = text[op];
    v.operand = *operand;
    return v;
  }
  // All that follows the @ is the name; operator characters have no meaning here.
  if (text.size() > 1 && text[0] == '@') {
    v.kind = ScriptValue::Kind::TaskName;
    v.name = text.substr(1);
    return v;
  }
  if (JsonNestingOverflowLine(text)) {
    why = "a value nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return std::nullopt;
  }
  // With no callback and exceptions off, bad text comes back as a discarded value instead of a
  // throw. A string needs its JSON quotes: a bare abc is refused, while "abc", true, null and 12
  // pass.
  v.json = nlohmann::json::parse(text, nullptr, false);
  if (v.json.is_discarded()) {
    why = "not a value: " + text;
    return std::nullopt;
  }
  return v;
}

// exists and absent are not in the table because they take no value; in the middle of three words
// they are told as unknown comparisons.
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
bool ParseComparison(const Args& args, size_t first, Comparison& out, std::string& why) {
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
  // Only the bare words test for presence. With JSON quotes around it, "exists" goes on to
  // ParseValue as a string to compare with.
  if (n == 2 && (args[first + 1] == "exists" || args[first + 1] == "absent")) {
    out.op = args[first + 1] == "exists" ? CompareOp::Exists : CompareOp::Absent;
    return true;
  }
  // The value is the last word in both remaining forms. With two words no operator is read, and
  // out.op keeps what the command came with.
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
  // An opening quote does not settle it: text whose closing quote is missing fails to parse and is
  // kept as written, with its quote.
  if (text.size() >= 2 && text.front() == '"' && !JsonNestingOverflowLine(text)) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_string()) return j.get<std::string>();
  }
  return text;
}

// Accepts 0 to 1e9, both included. The finite test is what stops a NaN, for which both range
// comparisons are false.
std::optional<double> ToSeconds(std::string_view text) {
  auto v = ParseDouble(text);
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 1e9) return std::nullopt;
  return v;
}

// Reads a number of seconds into c.seconds.
bool Seconds(const std::string& text, ScriptCommand& c, std::string& why) {
  auto s = ToSeconds(text);
  if (!s) why = "not a number of seconds: " + text;
  // A bad number leaves 0 here, so only the return value tells it from a real 0.
  c.seconds = s.value_or(0);
  return s.has_value();
}

std::string Expected(const ScriptVerb& verb) { return "expected: " + std::string(verb.usage); }

// n counts the command's name too: `wait 5` has n = 2.
bool Arity(const ScriptVerb& verb, const Args& args, size_t n, std::string& why) {
  if (args.size() == n) return true;
  why = Expected(verb);
  return false;
}

// Stores true for a and false for b; on another word isA is left as it was.
bool OneOf(const std::string& word, std::string_view a, std::string_view b, bool& isA, std::string& why) {
  if (word != a && word != b) {
    why = "expected " + std::string(a) + " or " + std::string(b) + ", not '" + word + "'";
    return false;
  }
  isA = word == a;
  return true;
}

// Both edges of the screen count, so 0 and 1 pass.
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

// The states expect-node and until-node share. The match is exact, so Shown is refused.
bool IsNodeState(const std::string& s) {
  return s == "shown" || s == "hidden" || s == "interactable" || s == "disabled";
}

// wait SECONDS
bool ParseWait(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  return Arity(verb, args, 2, why) && Seconds(args[1], c, why);
}

// until COND [within SECONDS], COND a named condition or POINTER OP VALUE
bool ParseUntil(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (args.size() < 2) {
    why = Expected(verb);
    return false;
  }
  Args cond(args.begin() + 1, args.end());
  c.seconds = kDefaultUntilLimit;
  // The limit is cut off before the words are counted. Otherwise `until X within 5` would leave
  // three words and be read as a comparison of pointer X. With the cut it gives c.seconds = 5 and
  // the single word X.
  if (cond.size() >= 2 && cond[cond.size() - 2] == "within") {
    if (!Seconds(cond.back(), c, why)) return false;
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
  // A comparison needs its operator here: the two-word forms that expect takes, such as POINTER
  // exists, end in this message, as does a line with nothing before `within`.
  if (cond.size() != 3) {
    why = "expected a condition, or POINTER OP VALUE, then optionally 'within SECONDS'";
    return false;
  }
  c.condition.kind = SimCondition::Kind::Compare;
  // until-any sets the flag on c.compare, but the comparison is read into c.condition.compare, so
  // the flag has to be carried over.
  c.condition.compare.any = c.compare.any;
  return ParseComparison(cond, 0, c.condition.compare, why);
}

// until-any: the comparison holds for one match of a `*` pointer.
bool ParseUntilAny(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  // Must be set before ParseUntil runs, as that copies it into the condition.
  c.compare.any = true;
  return ParseUntil(verb, args, c, why);
}

// clock +SECONDS | clock -SECONDS
bool ParseClock(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 2, why)) return false;
  const std::string& a = args[1];
  if (a.size() < 2 || (a[0] != '+' && a[0] != '-')) {
    why = "expected +SECONDS or -SECONDS, not '" + a + "'";
    return false;
  }
  // ToSeconds takes no negative number, so the sign is cut off here and put back below: -90 is
  // read as 90 and stored as -90, while +-90 is refused.
  if (!Seconds(a.substr(1), c, why)) {
    why = "not a number of seconds: " + a;  // with its sign, as written
    return false;
  }
  if (a[0] == '-') c.seconds = -c.seconds;
  return true;
}

// click WINDOW PATH
bool ParseClick(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 3, why)) return false;
  // Window and path are kept as text without a lookup, so a misspelt one passes the parser.
  c.name = args[1];
  c.path = args[2];
  return true;
}

// tap PATH
bool ParseTap(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 2, why)) return false;
  c.path = args[1];
  return true;
}

// tap-worker N | tap-marker N
bool ParseTapIndex(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 2, why)) return false;
  auto v = ParseInt(args[1]);
  // Only the lower bound is checked here; an index too high for the game passes the parser.
  if (!v || *v < 0) {
    why = "not an index: " + args[1];
    return false;
  }
  c.number = *v;
  return true;
}

// autoplay on|off|restart
bool ParseAutoplay(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 2, why)) return false;
  // restart: on, and the end screen's restart button is pressed too.
  c.text = args[1] == "restart" ? "restart" : "";
  // For restart this is true and the return below skips OneOf, which knows only on and off. For
  // other words it is false until OneOf sets it or refuses the word.
  c.on = !c.text.empty();
  return c.on || OneOf(args[1], "on", "off", c.on, why);
}

// ads next OUTCOME [PLACEMENT] | ads ready on|off | ads play-seconds S
bool ParseAds(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (args.size() < 3) {
    why = Expected(verb);
    return false;
  }
  // c.name holds which form it is and decides the rest: next puts the outcome in c.text and the
  // placement in c.path, ready uses c.on, and play-seconds uses c.seconds.
  c.name = args[1];
  if (c.name == "next") {
    if (args.size() > 4) {
      why = Expected(verb);
      return false;
    }
    c.text = args[2];
    if (c.text != "complete" && c.text != "close-early" && c.text != "fail" && c.text != "not-ready") {
      why = "unknown ad outcome '" + c.text + "' (complete, close-early, fail, not-ready)";
      return false;
    }
    if (args.size() == 4) {
      // The enum only checks the name; the placement is kept as text. Without a fourth word c.path
      // stays as it came.
      if (!EnumFromName<ADRewardType>(args[3])) {
        why = "unknown ad placement '" + args[3] + "'";
        return false;
      }
      c.path = args[3];
    }
    return true;
  }
  if (!Arity(verb, args, 3, why)) return false;
  if (c.name == "ready") return OneOf(args[2], "on", "off", c.on, why);
  if (c.name == "play-seconds") return Seconds(args[2], c, why);
  why = Expected(verb);
  return false;
}

// `points` numbers that `read` accepts (`bad` tells one it does not), then optionally SECONDS
// (default half a second).
bool ParseGesture(const ScriptVerb& verb, const Args& args, size_t points, std::optional<double> (*read)(std::string_view),
                  const char* bad, ScriptCommand& c, std::string& why) {
  // The command's name adds one to the count: drag has four points, so it takes five words, or six
  // with SECONDS.
  if (args.size() != points + 1 && args.size() != points + 2) {
    why = Expected(verb);
    return false;
  }
  for (size_t i = 0; i < points; ++i) {
    auto v = read(args[i + 1]);
    if (!v) {
      why = bad + args[i + 1];
      return false;
    }
    // c.points must have room for `points` numbers; drag needs the most, four, in the order X0 Y0
    // X1 Y1.
    c.points[i] = *v;
  }
  c.seconds = 0.5;
  if (args.size() == points + 2) {
    auto s = ToSeconds(args.back());
    // Zero is refused here although ToSeconds and wait accept it: a gesture has to last some time.
    if (!s || *s <= 0) {
      why = "not a positive number of seconds: " + args.back();
      return false;
    }
    c.seconds = *s;
  }
  return true;
}

// drag X0 Y0 X1 Y1 [SECONDS]
bool ParseDrag(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  return ParseGesture(verb, args, 4, ToFraction, "a screen fraction is between 0 and 1: ", c, why);
}

// pinch FACTOR [SECONDS]
bool ParsePinch(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  return ParseGesture(verb, args, 1, ToPinchFactor, "a pinch factor is above 0 and at most 10: ", c, why);
}

// focus lost|gained
bool ParseFocus(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  // gained is the first word given to OneOf, so it stores true and lost stores false.
  return Arity(verb, args, 2, why) && OneOf(args[1], "gained", "lost", c.on, why);
}

// A command of its name alone: restart, crash, corrupt-store, expect-no-errors.
bool ParseBare(const ScriptVerb& verb, const Args& args, ScriptCommand&, std::string& why) {
  return Arity(verb, args, 1, why);
}

// expect POINTER OP VALUE | POINTER VALUE | POINTER exists|absent
bool ParseExpect(const ScriptVerb&, const Args& args, ScriptCommand& c, std::string& why) {
  // Starts at 1 to step over the name. There is no Arity call because ParseComparison counts the
  // words itself.
  return ParseComparison(args, 1, c.compare, why);
}

// expect-any: the comparison holds for one match of a `*` pointer.
bool ParseExpectAny(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  // ParseComparison does not touch this flag, so it survives the call.
  c.compare.any = true;
  return ParseExpect(verb, args, c, why);
}

// remember NAME POINTER
bool ParseRemember(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 3, why)) return false;
  c.name = args[1];
  c.path = args[2];
  if (c.path.empty() || c.path[0] != '/') {
    why = "a pointer starts with '/': " + c.path;
    return false;
  }
  return true;
}

// expect-window NAME open|closed
bool ParseExpectWindow(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 3, why)) return false;
  c.name = args[1];
  return OneOf(args[2], "open", "closed", c.on, why);
}

// expect-node WINDOW PATH STATE
bool ParseExpectNode(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 4, why)) return false;
  c.name = args[1];
  c.path = args[2];
  c.text = args[3];
  if (!IsNodeState(c.text)) {
    why = "expected shown, hidden, interactable or disabled, not '" + c.text + "'";
    return false;
  }
  return true;
}

// until-node WINDOW PATH STATE [within SECONDS]: waits for what expect-node checks.
bool ParseUntilNode(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  c.seconds = kDefaultUntilLimit;
  // `within` is looked for only at its fixed place after WINDOW PATH STATE, so a window or path of
  // that name is not mistaken for it. Other lines go to ParseExpectNode whole, which wants four
  // words; as it gets this verb, its message shows the usage of until-node.
  if (args.size() == 6 && args[4] == "within") {
    if (!Seconds(args[5], c, why)) return false;
    return ParseExpectNode(verb, Args(args.begin(), args.begin() + 4), c, why);
  }
  return ParseExpectNode(verb, args, c, why);
}

// expect-text WINDOW PATH VALUE
bool ParseExpectText(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 4, why)) return false;
  c.name = args[1];
  c.path = args[2];
  // VALUE follows the rules of ParseValue: plain text needs JSON quotes, and $NAME and @NAME work
  // too.
  auto v = ParseValue(args[3], why);
  if (!v) return false;
  c.value = std::move(*v);
  return true;
}

// expect-log LEVEL TEXT | expect-no-log LEVEL TEXT
bool ParseLogCheck(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 3, why)) return false;
  c.name = args[1];
  if (c.name != "error" && c.name != "warning" && c.name != "info" && c.name != "any") {
    why = "expected error, warning, info or any, not '" + c.name + "'";
    return false;
  }
  // Unlike the VALUE of expect-text, TEXT may stand without quotes. They are for text with JSON
  // escapes in it.
  c.text = TextArgument(args[2]);
  return true;
}

// expect-timeline TEXT
bool ParseExpectTimeline(const ScriptVerb& verb, const Args& args, ScriptCommand& c, std::string& why) {
  if (!Arity(verb, args, 2, why)) return false;
  c.text = TextArgument(args[1]);
  return true;
}

}  // namespace

std::span<const ScriptVerb> ScriptVerbs() {
  using R = SimRunner;
  // Static, so the returned span and the pointers from FindScriptVerb stay valid for the whole
  // run. Rows may share functions: until and until-any both run RunUntil and differ only in the
  // flag their parsers set, and the commands without arguments share ParseBare.
  static constexpr ScriptVerb kVerbs[] = {
      {"wait", "wait SECONDS", ParseWait, &R::RunWait},
      {"until", "until COND [within SECONDS]", ParseUntil, &R::RunUntil},
      {"until-any", "until COND [within SECONDS]", ParseUntilAny, &R::RunUntil},
      {"clock", "clock +SECONDS or clock -SECONDS", ParseClock, &R::RunClock},
      {"click", "click WINDOW PATH", ParseClick, &R::RunClick},
      {"tap", "tap PATH", ParseTap, &R::RunTap},
      {"tap-worker", kTapIndexUsage, ParseTapIndex, &R::RunTapWorker},
      {"tap-marker", kTapIndexUsage, ParseTapIndex, &R::RunTapMarker},
      {"autoplay", "autoplay on|off|restart", ParseAutoplay, &R::RunAutoplay},
      {"ads",
       "ads next complete|close-early|fail|not-ready [PLACEMENT], ads ready on|off or ads play-seconds S",
       ParseAds, &R::RunAds},
      {"drag", "drag X0 Y0 X1 Y1 [SECONDS]", ParseDrag, &R::RunDrag},
      {"pinch", "pinch FACTOR [SECONDS]", ParsePinch, &R::RunPinch},
      {"focus", "focus lost|gained", ParseFocus, &R::RunFocus},
      {"restart", "restart", ParseBare, &R::RunRestart},
      {"crash", "crash", ParseBare, &R::RunCrash},
      {"corrupt-store", "corrupt-store", ParseBare, &R::RunCorruptStore},
      {"expect", "expect POINTER OP VALUE", ParseExpect, &R::RunExpect},
      {"expect-any", "expect-any POINTER OP VALUE", ParseExpectAny, &R::RunExpect},
      {"remember", "remember NAME POINTER", ParseRemember, &R::RunRemember},
      {"expect-window", "expect-window NAME open|closed", ParseExpectWindow, &R::RunExpectWindow},
      {"expect-node", "expect-node WINDOW PATH shown|hidden|interactable|disabled", ParseExpectNode,
       &R::RunExpectNode},
      {"until-node", "until-node WINDOW PATH shown|hidden|interactable|disabled [within S]", ParseUntilNode,
       &R::RunUntilNode},
      {"expect-text", "expect-text WINDOW PATH VALUE", ParseExpectText, &R::RunExpectText},
      {"expect-log", kLogUsage, ParseLogCheck, &R::RunExpectLog},
      {"expect-no-log", kLogUsage, ParseLogCheck, &R::RunExpectNoLog},
      {"expect-no-errors", "expect-no-errors", ParseBare, &R::RunExpectNoErrors},
      {"expect-timeline", "expect-timeline TEXT", ParseExpectTimeline, &R::RunExpectTimeline},
  };
  return kVerbs;
}

const ScriptVerb* FindScriptVerb(std::string_view name) {
  // Goes by reference, since the address of the row itself is returned; a copy would be gone after
  // the loop.
  for (const ScriptVerb& verb : ScriptVerbs())
    if (verb.name == name) return &verb;
  return nullptr;
}

}  // namespace islet::app

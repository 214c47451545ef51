/*
 * Pins down the scenario-script language as the parser reads it: how a line splits into arguments,
 * which fields of a command get filled, the exact message for a bad line, and the limit on
 * commands. Scripts are parsed here and not run: the text goes in, and the tests look at the
 * returned commands or at the error. Accepted lines mostly go through One, which expects a single
 * clean command, while refused ones sit in a table of line and message. The last test holds the
 * README's command table to ScriptVerbs(), so a command added, renamed or moved has to change in
 * both places.
 */
#include "app/SimScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace islet::app {
namespace {

// Parses a one-line script and returns its command. Failures are recorded without ending the test,
// so a default ScriptCommand stands in when nothing was parsed: front() of an empty vector would
// be undefined.
ScriptCommand One(const std::string& line) {
  ParsedScript p = ParseScript(line);
  EXPECT_FALSE(p.error) << line << ": " << (p.error ? p.error->message : "");
  EXPECT_EQ(p.commands.size(), 1u) << line;
  return p.commands.empty() ? ScriptCommand{} : p.commands.front();
}

// The command's name; empty for one that did not parse.
std::string_view Name(const ScriptCommand& c) { return c.verb ? c.verb->name : std::string_view{}; }

TEST(SimScriptTest, SplitsOnSpacesKeepingQuotedArgumentsWhole) {
  std::string why;
  // The line holds three # signs but one comment. The # inside the single quotes and the one in
  // the middle of x#y stay in their arguments; the last one follows a space and cuts off the rest.
  auto args = SplitScriptLine(R"(click FacilityWindow 'Root/Scroll View/#@Forging factory'  "任务 完成!" x#y # comment)", why);
  ASSERT_TRUE(args) << why;
  // Single quotes only group and are dropped, while double quotes stay part of the argument.
  EXPECT_EQ(*args, (std::vector<std::string>{"click", "FacilityWindow", "Root/Scroll View/#@Forging factory",
                                             "\"任务 完成!\"", "x#y"}));
  // The backslash keeps the inner quote from ending the string, and the splitter passes the escape
  // on undecoded.
  args = SplitScriptLine(R"(expect /tip "a \" b")", why);
  ASSERT_TRUE(args);
  EXPECT_EQ(args->back(), R"("a \" b")");
}

TEST(SimScriptTest, SkipsBlankAndCommentLinesAndNumbersTheRest) {
  // Skipped lines still count towards the numbers: 1 is a comment, 2 is empty, 3 holds only
  // spaces, 4 is wait, 5 is the indented comment and 6 is restart.
  ParsedScript p = ParseScript("# a story\n\n   \nwait 1\n  # indented comment\nrestart\r\n");
  ASSERT_FALSE(p.error);
  ASSERT_EQ(p.commands.size(), 2u);
  EXPECT_EQ(p.commands[0].line, 4);
  // The \r of a Windows line ending must not stick to the last word, or the command would not be
  // found by its name.
  EXPECT_EQ(Name(p.commands[1]), "restart");
  EXPECT_EQ(p.commands[1].line, 6);
}

TEST(SimScriptTest, ReadsComparisonsValuesAndConditions) {
  // Without the single quotes, the space in the task's name would split the pointer into two
  // arguments.
  ScriptCommand c = One("expect '/tasks/@Forging factory/level' >= 2");
  EXPECT_EQ(c.compare.pointer, "/tasks/@Forging factory/level");
  EXPECT_EQ(c.compare.op, CompareOp::Ge);
  EXPECT_EQ(c.compare.value.json, 2);

  // With a value straight after the pointer and no operator, the comparison is equality.
  c = One("expect /game_state \"Main\"");
  EXPECT_EQ(c.compare.op, CompareOp::Eq);
  EXPECT_EQ(c.compare.value.json, "Main");

  // The task is kept as a name, without its @. ParseScript is given only text, so it has no world
  // in which to look the name up.
  c = One("expect-any /workers/*/task = @Workbench");
  EXPECT_TRUE(c.compare.any);
  EXPECT_EQ(c.compare.value.kind, ScriptValue::Kind::TaskName);
  EXPECT_EQ(c.compare.value.name, "Workbench");

  // Nothing in this script remembers $first, yet the line parses: a name that was not set is no
  // parse error.
  c = One("expect /schedule lacks $first");
  EXPECT_EQ(c.compare.op, CompareOp::Lacks);
  EXPECT_EQ(c.compare.value.kind, ScriptValue::Kind::Remembered);

  EXPECT_EQ(One("expect /tip absent").compare.op, CompareOp::Absent);

  c = One("until task:@tent:2 within 90");
  EXPECT_EQ(c.condition.kind, SimCondition::Kind::Task);
  EXPECT_EQ(c.condition.taskName, "tent");
  EXPECT_EQ(c.condition.number, 2);
  EXPECT_EQ(c.seconds, 90);

  // Without a "within" part, the time limit is 600 seconds.
  c = One("until-any /workers/*/state = \"Building\"");
  EXPECT_EQ(c.condition.kind, SimCondition::Kind::Compare);
  EXPECT_TRUE(c.condition.compare.any);
  EXPECT_EQ(c.seconds, 600);

  // The sign is part of the amount, and the table of bad lines below shows that a bare 30 is
  // refused.
  EXPECT_EQ(One("clock -30").seconds, -30);
  EXPECT_TRUE(One("focus gained").on);
  EXPECT_EQ(One("expect-log warning 'no button at'").text, "no button at");
  // The double quotes are gone here although SplitScriptLine leaves them on, so the parser unwraps
  // the text itself.
  EXPECT_EQ(One("expect-timeline \"任务完成!\"").text, "任务完成!");
}

TEST(SimScriptTest, ReadsTheAdDriverGesturesAndArithmetic) {
  // For "ads next", the outcome lands in text and the placement in path. Leaving the placement out
  // is allowed and gives an empty path.
  ScriptCommand c = One("ads next close-early Offline");
  EXPECT_EQ(Name(c), "ads");
  EXPECT_EQ(c.text, "close-early");
  EXPECT_EQ(c.path, "Offline");
  EXPECT_EQ(One("ads next not-ready").path, "");
  EXPECT_FALSE(One("ads ready off").on);
  // Zero seconds is valid here and for wait, unlike the duration of a drag, which must be
  // positive.
  EXPECT_EQ(One("ads play-seconds 0").seconds, 0);

  c = One("expect /warehouses/Wood/count = $WOOD+75");
  EXPECT_EQ(c.compare.value.name, "WOOD");
  EXPECT_EQ(c.compare.value.arithmetic, '+');
  EXPECT_EQ(c.compare.value.operand, 75);
  EXPECT_EQ(One("expect /a = $N*2").compare.value.arithmetic, '*');
  // Zero instead of an operator character marks a plain reference with no arithmetic.
  EXPECT_EQ(One("expect /a = $N").compare.value.arithmetic, 0);

  // points holds X0, Y0, X1 and Y1 in that order, so index 2 is X1. Its value of 1 is the upper
  // bound and still accepted.
  c = One("drag 0.5 0.5 1 0.25 2");
  EXPECT_EQ(Name(c), "drag");
  EXPECT_EQ(c.points[2], 1);
  EXPECT_EQ(c.seconds, 2);
  // The two values of 0.5 are different things: points[0] is the factor as written, and seconds is
  // the default duration when none is given.
  c = One("pinch 0.5");
  EXPECT_EQ(c.points[0], 0.5);
  EXPECT_EQ(c.seconds, 0.5);
  c = One("until-node AdsWindow Offline/btnCollect interactable within 3");
  EXPECT_EQ(Name(c), "until-node");
  EXPECT_EQ(c.seconds, 3);
  EXPECT_EQ(Name(One("expect-no-log warning 'no world'")), "expect-no-log");
  EXPECT_EQ(One("autoplay restart").text, "restart");
}

TEST(SimScriptTest, NamedConditions) {
  struct Case {
    const char* text;
    bool ok;
    SimCondition::Kind kind;
    int number;
  };
  // A task condition needs an id or an @name and then a level, so "task:101", an empty id, an
  // empty name after @ and the non-numeric x are all refused. Names may contain spaces, and case
  // matters: "main" is a condition, "Main" is not.
  const Case cases[] = {
      {"boat-complete", true, SimCondition::Kind::BoatComplete, 0},
      {"main", true, SimCondition::Kind::Main, 0},
      {"areas:3", true, SimCondition::Kind::Areas, 3},
      {"task:101:2", true, SimCondition::Kind::Task, 2},
      {"task:@Forging factory:1", true, SimCondition::Kind::Task, 1},
      {"areas:", false, {}, 0},
      {"areas:-1", false, {}, 0},
      {"task:101", false, {}, 0},
      {"task::2", false, {}, 0},
      {"task:@:2", false, {}, 0},
      {"task:x:2", false, {}, 0},
      {"Main", false, {}, 0},
  };
  for (const Case& c : cases) {
    auto got = ParseNamedCondition(c.text);
    ASSERT_EQ(got.has_value(), c.ok) << c.text;
    // A refused text leaves the optional empty, so there is no kind or number to read; those two
    // columns of its row are just fillers.
    if (!got) continue;
    EXPECT_EQ(got->kind, c.kind) << c.text;
    EXPECT_EQ(got->number, c.number) << c.text;
  }
}

// Every bad line names its line number and says what is wrong with it; nothing of the script is
// kept.
TEST(SimScriptTest, BadLinesAreRejectedWithTheirLineAndWhy) {
  struct Case {
    const char* line;
    const char* why;
  };
  // The whole message has to match, so rewording one in the parser means changing its row here.
  // Some rows guard less obvious rules: "until /a = " ends in a space that adds no empty argument,
  // "clock -99999999999999" is a number but out of the accepted range, and "$N/0" is refused while
  // parsing, before a division could happen.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"wait", "expected: wait SECONDS"},
      {"wait -1", "not a number of seconds: -1"},
      {"wait soon", "not a number of seconds: soon"},
      {"wait 1 2", "expected: wait SECONDS"},
      {"until", "expected: until COND [within SECONDS]"},
      {"until-any", "expected: until COND [within SECONDS]"},
      {"until sunrise", "unknown condition 'sunrise'"},
      {"until main within", "expected a condition, or POINTER OP VALUE, then optionally 'within SECONDS'"},
      {"until main within x", "not a number of seconds: x"},
      {"until /a = ", "expected a condition, or POINTER OP VALUE, then optionally 'within SECONDS'"},
      {"until /a ~ 1", "unknown comparison '~'"},
      {"until a b", "expected a condition, or POINTER OP VALUE, then optionally 'within SECONDS'"},
      {"until-any a b c d", "expected a condition, or POINTER OP VALUE, then optionally 'within SECONDS'"},
      {"clock 30", "expected +SECONDS or -SECONDS, not '30'"},
      {"clock +x", "not a number of seconds: +x"},
      {"clock -99999999999999", "not a number of seconds: -99999999999999"},
      {"clock", "expected: clock +SECONDS or clock -SECONDS"},
      {"click MainWindow", "expected: click WINDOW PATH"},
      {"tap", "expected: tap PATH"},
      {"tap-worker -1", "not an index: -1"},
      {"tap-worker", "expected: tap-worker N / tap-marker N"},
      {"tap-marker one", "not an index: one"},
      {"tap-marker", "expected: tap-worker N / tap-marker N"},
      {"autoplay maybe", "expected on or off, not 'maybe'"},
      {"autoplay", "expected: autoplay on|off|restart"},
      {"focus off", "expected gained or lost, not 'off'"},
      {"focus", "expected: focus lost|gained"},
      {"restart now", "expected: restart"},
      {"crash 1", "expected: crash"},
      {"corrupt-store x", "expected: corrupt-store"},
      {"expect", "expected POINTER OP VALUE, POINTER VALUE or POINTER exists|absent"},
      {"expect /a", "expected POINTER OP VALUE, POINTER VALUE or POINTER exists|absent"},
      {"expect a = 1", "a pointer starts with '/': a"},
      {"expect /a == 1", "unknown comparison '=='"},
      {"expect /a = {nope", "not a value: {nope"},
      {"expect /a = 'unclosed", "unclosed single quote"},
      {R"(expect /a = "unclosed)", "unclosed string"},
      {"expect-any /a", "expected POINTER OP VALUE, POINTER VALUE or POINTER exists|absent"},
      {"expect-any /a 1 2 3", "expected POINTER OP VALUE, POINTER VALUE or POINTER exists|absent"},
      {"remember x", "expected: remember NAME POINTER"},
      {"remember x y", "a pointer starts with '/': y"},
      {"expect-window MainWindow ajar", "expected open or closed, not 'ajar'"},
      {"expect-window MainWindow", "expected: expect-window NAME open|closed"},
      {"expect-node MainWindow Root/Btn pressed", "expected shown, hidden, interactable or disabled, not 'pressed'"},
      {"expect-node MainWindow Root/Btn", "expected: expect-node WINDOW PATH shown|hidden|interactable|disabled"},
      {"expect-text MainWindow Root/Text", "expected: expect-text WINDOW PATH VALUE"},
      {"expect-text MainWindow Root/Text bare words", "expected: expect-text WINDOW PATH VALUE"},
      {"expect-log fatal boom", "expected error, warning, info or any, not 'fatal'"},
      {"expect-log error", "expected: expect-log / expect-no-log error|warning|info|any TEXT"},
      {"expect-timeline", "expected: expect-timeline TEXT"},
      {"expect-no-errors please", "expected: expect-no-errors"},
      {"'quoted'then", "a quoted argument must end at a space"},
      {"ads", "expected: ads next complete|close-early|fail|not-ready [PLACEMENT], ads ready on|off or ads play-seconds S"},
      {"ads next maybe", "unknown ad outcome 'maybe' (complete, close-early, fail, not-ready)"},
      {"ads next complete Billboard", "unknown ad placement 'Billboard'"},
      {"ads next complete Offline extra", "expected: ads next complete|close-early|fail|not-ready [PLACEMENT], ads ready on|off or ads play-seconds S"},
      {"ads next", "expected: ads next complete|close-early|fail|not-ready [PLACEMENT], ads ready on|off or ads play-seconds S"},
      {"ads ready sometimes", "expected on or off, not 'sometimes'"},
      {"ads ready", "expected: ads next complete|close-early|fail|not-ready [PLACEMENT], ads ready on|off or ads play-seconds S"},
      {"ads play-seconds -1", "not a number of seconds: -1"},
      {"ads volume 3", "expected: ads next complete|close-early|fail|not-ready [PLACEMENT], ads ready on|off or ads play-seconds S"},
      {"expect /a = $N+", "not a value: $N+"},
      {"expect /a = $N*x", "not a value: $N*x"},
      {"expect /a = $N/0", "not a value: $N/0"},
      {"expect /a = $+1", "not a value: $+1"},
      {"drag 0 0 1.5 0", "a screen fraction is between 0 and 1: 1.5"},
      {"drag 0 0 1", "expected: drag X0 Y0 X1 Y1 [SECONDS]"},
      {"drag -0.1 0 1 1", "a screen fraction is between 0 and 1: -0.1"},
      {"drag 0 0 1 1 0", "not a positive number of seconds: 0"},
      {"drag", "expected: drag X0 Y0 X1 Y1 [SECONDS]"},
      {"pinch 0", "a pinch factor is above 0 and at most 10: 0"},
      {"pinch 2 fast", "not a positive number of seconds: fast"},
      {"pinch 11", "a pinch factor is above 0 and at most 10: 11"},
      {"pinch", "expected: pinch FACTOR [SECONDS]"},
      {"until-node MainWindow Root/Btn shown within", "expected: until-node WINDOW PATH shown|hidden|interactable|disabled [within S]"},
      {"until-node MainWindow Root/Btn shown within x", "not a number of seconds: x"},
      {"until-node MainWindow Root/Btn glowing", "expected shown, hidden, interactable or disabled, not 'glowing'"},
      {"until-node MainWindow Root/Btn", "expected: until-node WINDOW PATH shown|hidden|interactable|disabled [within S]"},
      {"expect-no-log error", "expected: expect-log / expect-no-log error|warning|info|any TEXT"},
      {"expect-no-log loud x", "expected error, warning, info or any, not 'loud'"},
  };
  for (const Case& c : cases) {
    // The bad line comes third, after a good command and a comment. This shows that comments are
    // counted, that the "wait 1" already read is thrown away, and that an unclosed quote is
    // reported on its own line instead of running on into "wait 2".
    ParsedScript p = ParseScript(std::string("wait 1\n# fine\n") + c.line + "\nwait 2\n");
    ASSERT_TRUE(p.error) << c.line;
    EXPECT_EQ(p.error->line, 3) << c.line;
    EXPECT_EQ(p.error->message, c.why) << c.line;
    EXPECT_TRUE(p.commands.empty()) << c.line;
  }
}

// Every parsed command stays in memory for the run, so a script of millions of tiny lines is
// refused at the first line past the limit instead of taking gigabytes.
TEST(SimScriptTest, AScriptOfTooManyCommandsIsRejectedAtTheFirstOneOver) {
  std::string text;
  for (size_t i = 0; i < kMaxScriptCommands; ++i) text += "wait 0\n";
  // A script of exactly the limit is still accepted.
  EXPECT_FALSE(ParseScript(text).error);
  // text already ends in a newline, so the added one makes an empty line at limit + 1. The comment
  // is at limit + 2 and the surplus command at limit + 3, which shows that only commands use up
  // the limit.
  ParsedScript p = ParseScript(text + "\n# a comment is no command\nwait 0\n");
  ASSERT_TRUE(p.error);
  EXPECT_EQ(p.error->line, static_cast<int>(kMaxScriptCommands) + 3);
  EXPECT_TRUE(p.commands.empty());
}

// The README's command table documents every command of the table the parser reads, in its
// order: the first word of each `form` in the first column, in order of first appearance.
TEST(SimScriptTest, TheReadmeTableListsEveryCommandInTheParsersOrder) {
  std::ifstream in(std::string(ISLET_TESTS_DIR) + "/../README.md");
  ASSERT_TRUE(in);
  std::string line;
  // The loop has no body: it reads up to the heading, so that the next one finds the table below
  // it. If either line is missing, the stream runs to its end and the assertion after both loops
  // fails.
  while (std::getline(in, line) && line != "### Scenario scripts") {
  }
  while (std::getline(in, line) && line != "| command | does |") {
  }
  ASSERT_TRUE(in) << "no command table under Scenario scripts";
  std::getline(in, line);  // |---|---|
  std::vector<std::string> documented;
  while (std::getline(in, line) && line.starts_with("| ")) {
    // substr takes a length, hence the - 2 for the leading "| ". In "| `wait S` | waits |" the
    // separator is found at 10, which gives the 8 characters of `wait S` with its backticks. A bar
    // without spaces around it, as in on|off, does not end the cell.
    std::string cell = line.substr(2, line.find(" | ") - 2);
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
      size_t close = cell.find('`', open + 1);
      ASSERT_NE(close, std::string::npos) << line;
      // The name ends at the first space or, for a form without arguments, at the closing
      // backtick. With open at 0 in `wait S`, the space is at 5, and 5 - 0 - 1 gives the 4 letters
      // of wait.
      std::string name = cell.substr(open + 1, cell.find_first_of(" `", open + 1) - open - 1);
      // Neighbouring forms of one command count once. A name that returns after a different one is
      // listed again.
      if (documented.empty() || documented.back() != name) documented.push_back(name);
      // Moves past the closing backtick, which the next search would otherwise take for an opening
      // one.
      open = close;
    }
  }
  std::vector<std::string> parsed;
  for (const ScriptVerb& verb : ScriptVerbs()) parsed.emplace_back(verb.name);
  EXPECT_EQ(documented, parsed);
}

}  // namespace
}  // namespace islet::app

#include "app/SimScript.h"

#include <gtest/gtest.h>

#include <string>

namespace islet::app {
namespace {

ScriptCommand One(const std::string& line) {
  ParsedScript p = ParseScript(line);
  EXPECT_FALSE(p.error) << line << ": " << (p.error ? p.error->message : "");
  EXPECT_EQ(p.commands.size(), 1u) << line;
  return p.commands.empty() ? ScriptCommand{} : p.commands.front();
}

TEST(SimScriptTest, SplitsOnSpacesKeepingQuotedArgumentsWhole) {
  std::string why;
  auto args = SplitScriptLine(R"(click FacilityWindow 'Root/Scroll View/#@Forging factory'  "任务 完成!" x#y # comment)", why);
  ASSERT_TRUE(args) << why;
  EXPECT_EQ(*args, (std::vector<std::string>{"click", "FacilityWindow", "Root/Scroll View/#@Forging factory",
                                             "\"任务 完成!\"", "x#y"}));
  args = SplitScriptLine(R"(expect /tip "a \" b")", why);
  ASSERT_TRUE(args);
  EXPECT_EQ(args->back(), R"("a \" b")");
}

TEST(SimScriptTest, SkipsBlankAndCommentLinesAndNumbersTheRest) {
  ParsedScript p = ParseScript("# a story\n\n   \nwait 1\n  # indented comment\nrestart\r\n");
  ASSERT_FALSE(p.error);
  ASSERT_EQ(p.commands.size(), 2u);
  EXPECT_EQ(p.commands[0].line, 4);
  EXPECT_EQ(p.commands[1].op, ScriptOp::Restart);
  EXPECT_EQ(p.commands[1].line, 6);
}

TEST(SimScriptTest, ReadsComparisonsValuesAndConditions) {
  ScriptCommand c = One("expect '/tasks/@Forging factory/level' >= 2");
  EXPECT_EQ(c.compare.pointer, "/tasks/@Forging factory/level");
  EXPECT_EQ(c.compare.op, CompareOp::Ge);
  EXPECT_EQ(c.compare.value.json, 2);

  c = One("expect /game_state \"Main\"");
  EXPECT_EQ(c.compare.op, CompareOp::Eq);
  EXPECT_EQ(c.compare.value.json, "Main");

  c = One("expect-any /workers/*/task = @Workbench");
  EXPECT_TRUE(c.compare.any);
  EXPECT_EQ(c.compare.value.kind, ScriptValue::Kind::TaskName);
  EXPECT_EQ(c.compare.value.name, "Workbench");

  c = One("expect /schedule lacks $first");
  EXPECT_EQ(c.compare.op, CompareOp::Lacks);
  EXPECT_EQ(c.compare.value.kind, ScriptValue::Kind::Remembered);

  EXPECT_EQ(One("expect /tip absent").compare.op, CompareOp::Absent);

  c = One("until task:@tent:2 within 90");
  EXPECT_EQ(c.condition.kind, SimCondition::Kind::Task);
  EXPECT_EQ(c.condition.taskName, "tent");
  EXPECT_EQ(c.condition.number, 2);
  EXPECT_EQ(c.seconds, 90);

  c = One("until-any /workers/*/state = \"Building\"");
  EXPECT_EQ(c.condition.kind, SimCondition::Kind::Compare);
  EXPECT_TRUE(c.condition.compare.any);
  EXPECT_EQ(c.seconds, 600);

  EXPECT_EQ(One("clock -30").seconds, -30);
  EXPECT_TRUE(One("focus gained").on);
  EXPECT_EQ(One("expect-log warning 'no button at'").text, "no button at");
  EXPECT_EQ(One("expect-timeline \"任务完成!\"").text, "任务完成!");
}

TEST(SimScriptTest, ReadsTheAdDriverGesturesAndArithmetic) {
  ScriptCommand c = One("ads next close-early Offline");
  EXPECT_EQ(c.op, ScriptOp::Ads);
  EXPECT_EQ(c.text, "close-early");
  EXPECT_EQ(c.path, "Offline");
  EXPECT_EQ(One("ads next not-ready").path, "");
  EXPECT_FALSE(One("ads ready off").on);
  EXPECT_EQ(One("ads play-seconds 0").seconds, 0);

  c = One("expect /warehouses/Wood/count = $WOOD+75");
  EXPECT_EQ(c.compare.value.name, "WOOD");
  EXPECT_EQ(c.compare.value.arithmetic, '+');
  EXPECT_EQ(c.compare.value.operand, 75);
  EXPECT_EQ(One("expect /a = $N*2").compare.value.arithmetic, '*');
  EXPECT_EQ(One("expect /a = $N").compare.value.arithmetic, 0);

  c = One("drag 0.5 0.5 1 0.25 2");
  EXPECT_EQ(c.op, ScriptOp::Drag);
  EXPECT_EQ(c.points[2], 1);
  EXPECT_EQ(c.seconds, 2);
  c = One("pinch 0.5");
  EXPECT_EQ(c.points[0], 0.5);
  EXPECT_EQ(c.seconds, 0.5);
  c = One("until-node AdsWindow Offline/btnCollect interactable within 3");
  EXPECT_EQ(c.op, ScriptOp::UntilNode);
  EXPECT_EQ(c.seconds, 3);
  EXPECT_EQ(One("expect-no-log warning 'no world'").op, ScriptOp::ExpectNoLog);
  EXPECT_EQ(One("autoplay restart").text, "restart");
}

TEST(SimScriptTest, NamedConditions) {
  struct Case {
    const char* text;
    bool ok;
    SimCondition::Kind kind;
    int number;
  };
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
    if (!got) continue;
    EXPECT_EQ(got->kind, c.kind) << c.text;
    EXPECT_EQ(got->number, c.number) << c.text;
  }
}

// Every bad line names its line number; nothing of the script is kept.
TEST(SimScriptTest, BadLinesAreRejectedWithTheirLine) {
  const char* bad[] = {
      "jump 3",
      "wait",
      "wait -1",
      "wait soon",
      "wait 1 2",
      "until",
      "until sunrise",
      "until main within",
      "until main within x",
      "until /a = ",
      "until /a ~ 1",
      "clock 30",
      "clock +x",
      "click MainWindow",
      "tap",
      "tap-worker -1",
      "tap-marker one",
      "autoplay maybe",
      "focus off",
      "restart now",
      "expect",
      "expect /a",
      "expect a = 1",
      "expect /a == 1",
      "expect /a = {nope",
      "expect /a = 'unclosed",
      "expect /a = \"unclosed",
      "remember x",
      "remember x y",
      "expect-window MainWindow ajar",
      "expect-node MainWindow Root/Btn pressed",
      "expect-text MainWindow Root/Text",
      "expect-text MainWindow Root/Text bare words",
      "expect-log fatal boom",
      "expect-timeline",
      "expect-no-errors please",
      "'quoted'then",
      "ads next maybe",
      "ads next complete Billboard",
      "ads next",
      "ads ready sometimes",
      "ads play-seconds -1",
      "ads volume 3",
      "expect /a = $N+",
      "expect /a = $N*x",
      "expect /a = $N/0",
      "expect /a = $+1",
      "drag 0 0 1.5 0",
      "drag 0 0 1",
      "drag -0.1 0 1 1",
      "drag 0 0 1 1 0",
      "pinch 0",
      "pinch 2 fast",
      "until-node MainWindow Root/Btn shown within",
      "until-node MainWindow Root/Btn glowing",
      "expect-no-log error",
  };
  for (const char* line : bad) {
    ParsedScript p = ParseScript(std::string("wait 1\n# fine\n") + line + "\nwait 2\n");
    ASSERT_TRUE(p.error) << line;
    EXPECT_EQ(p.error->line, 3) << line;
    EXPECT_FALSE(p.error->message.empty()) << line;
    EXPECT_TRUE(p.commands.empty()) << line;
  }
}

// Every parsed command stays in memory for the run, so a script of millions of tiny lines is
// refused at the first line past the limit instead of taking gigabytes.
TEST(SimScriptTest, AScriptOfTooManyCommandsIsRejectedAtTheFirstOneOver) {
  std::string text;
  for (size_t i = 0; i < kMaxScriptCommands; ++i) text += "wait 0\n";
  EXPECT_FALSE(ParseScript(text).error);
  ParsedScript p = ParseScript(text + "\n# a comment is no command\nwait 0\n");
  ASSERT_TRUE(p.error);
  EXPECT_EQ(p.error->line, static_cast<int>(kMaxScriptCommands) + 3);
  EXPECT_TRUE(p.commands.empty());
}

}  // namespace
}  // namespace islet::app

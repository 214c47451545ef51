/*
 * Checks the simulator's trace at two levels: ClassifyEvent is called directly with single
 * timeline texts, and the islet program is run to write a real trace, one JSON object per line.
 * That trace is then held against two other outputs of the same run, the printed timeline and the
 * state dump, so the three must agree. A last test covers arguments that must stop the program
 * with an error status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SimTrace.h"
#include "app/TempDir.h"
#include "support/IsletProgram.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

TEST(SimTraceTest, TimelineLinesAreReadBackIntoTheirFigures) {
  struct Case {
    std::string text;
    Json figures;
  };
  // Comparing ordered_json objects takes key order into account, so each row lists its keys in the
  // order ClassifyEvent adds them; a completed task, for instance, has level before task and name.
  const Case cases[] = {
      {"task 101 tent claimed", {{"kind", "claim"}, {"task", 101}, {"name", "tent"}}},
      {"task 7 Forging factory making started", {{"kind", "making"}, {"task", 7}, {"name", "Forging factory"}}},
      {"task 100 Boat completed, level 3", {{"kind", "complete"}, {"level", 3}, {"task", 100}, {"name", "Boat"}}},
      {"upgrade Faster legs bought, level 2", {{"kind", "upgrade"}, {"name", "Faster legs"}, {"level", 2}}},
      {"boat stage 2/5 done", {{"kind", "boat_stage"}, {"stage", 2}, {"stages", 5}}},
      {"worker 3 shown for rescue", {{"kind", "rescue_shown"}, {"worker", 3}}},
      {"worker 3 rescued", {{"kind", "rescue"}, {"worker", 3}}},
      {"area 2 filling started", {{"kind", "fill"}, {"area", 2}}},
      {"area 2 unlocked", {{"kind", "area_unlocked"}, {"area", 2}}},
      {"state Main", {{"kind", "state"}, {"state", "Main"}}},
      {"window Build list closed", {{"kind", "window"}, {"window", "Build list"}, {"opened", false}}},
      {"tip 任务完成!", {{"kind", "tip"}}},
      {"ad offer taken", {{"kind", "ad"}}},
      // Near misses are not mistaken for events they are not.
      {"task x tent claimed", {{"kind", "other"}}},
      {"task 4 tent completed", {{"kind", "other"}}},
      {"boat stage 2 done", {{"kind", "other"}}},
      {"worker 1 walked", {{"kind", "other"}}},
      {"something new", {{"kind", "other"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyEvent(c.text), c.figures) << c.text;
}

// Json::parse throws on a line that is not valid JSON, an empty one included, so a damaged trace
// fails the test here.
std::vector<Json> ReadLines(const fs::path& p) {
  std::vector<Json> out;
  std::istringstream in(test::FileBytes(p));
  for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
  return out;
}

// A traced run: samples at the asked spacing, every timeline line as an event, and a summary
// holding the state dump's figures.
TEST(SimTraceTest, ATraceHoldsSamplesEveryTimelineLineAndTheDumpsFigures) {
  TempDir dir;
  fs::path trace = dir.Path() / "t.jsonl", dump = dir.Path() / "d.json";
  test::ProgramRun r = test::RunIslet("sim --seed 4 --max-game-seconds 90 --trace-every 5 --trace " + trace.string() +
                                      " --state-out " + dump.string());
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<Json> lines = ReadLines(trace);
  ASSERT_FALSE(lines.empty());

  std::vector<double> samples;
  std::vector<std::string> events;
  for (const Json& l : lines) {
    if (l["type"] == "sample") samples.push_back(l["t"].get<double>());
    if (l["type"] == "event") events.push_back(l["text"].get<std::string>());
  }
  ASSERT_EQ(samples.size(), 19u);  // the first frame's, then one each 5 s up to the 90th
  EXPECT_LT(samples.front(), 0.1);
  for (size_t i = 1; i < samples.size(); ++i) EXPECT_NEAR(samples[i] - samples[i - 1], 5.0, 0.04) << i;
  // The summary is the last line and a sample must come right before it, with no event in between.
  // The 19 samples asserted above guarantee that the subtraction cannot wrap around.
  const Json& last = lines[lines.size() - 2];
  ASSERT_EQ(last["type"], "sample");
  EXPECT_EQ(last["warehouses"].size(), 4u);
  EXPECT_FALSE(last["workers"].empty());
  for (const Json& w : last["workers"]) EXPECT_TRUE(w.contains("state") && w.contains("active") && w.contains("task"));

  std::vector<std::string> timeline;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);)
    if (line.size() > 8 && line[2] == ':') timeline.push_back(line.substr(8));
  EXPECT_EQ(events, timeline);

  Json summary = lines.back();
  ASSERT_EQ(summary["type"], "summary");
  // Each side has one key the other lacks, type in the summary and store in the dump; with both
  // removed the rest must match exactly.
  summary.erase("type");
  Json state = Json::parse(test::FileBytes(dump));
  state.erase("store");
  EXPECT_EQ(summary, state);
}

TEST(SimTraceTest, AnUnwritableTraceStopsTheRunBeforeItStarts) {
  TempDir dir;
  // The directory "no" is never created, so the trace file cannot be opened.
  test::ProgramRun r = test::RunIslet("sim --trace " + (dir.Path() / "no" / "t.jsonl").string(), "", true);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("islet: cannot write the trace"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("sim: "), std::string::npos) << r.out;
  EXPECT_EQ(test::RunIslet("sim --trace-every 0 --max-game-seconds 1", "", true).status, 2);
}

}  // namespace
}  // namespace islet::app

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentRoot.h"
#include "support/IsletProgram.h"
#include "support/ScratchDirTest.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

using test::FileBytes;
using SimRun = test::ProgramRun;

// `islet sim ARGS`, standard error included.
SimRun Sim(const std::string& args) { return test::RunIslet("sim " + args, "", true); }

using SimCommandTest = test::ScratchDirTest;

TEST_F(SimCommandTest, ExitStatusSaysWhetherTheRunReachedItsGoal) {
  fs::path bad = Write("bad.islet", "wait 1\n\nexpect /game_state ~ \"Main\"\n");
  fs::path failing = Write("fail.islet", "until main within 10\nexpect /game_state = \"Loading\"\n");
  fs::path stalled = Write("stall.islet", "wait 100\n");
  fs::path closed = Write("closed.islet", "click LevelUpWindow Root/Facility/Top/btnClose\n");
  fs::path missing = Write("missing.islet", "until main\nclick MainWindow Root/Button/BtnNone\n");
  fs::path noWorker = Write("worker.islet", "tap-worker 40\n");
  fs::path badAds = Write("ads.islet", "wait 1\nads next complete Billboard\n");
  fs::path badSum = Write("sum.islet", "remember N /frames\nexpect /frames = $N+x\n");
  fs::path badDrag = Write("drag.islet", "\ndrag 0 0 1.2 0.5\n");
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"--max-game-seconds 2 --quiet", 0, "sim: 2.0 game seconds, 60 frames"},
      {"--until main --quiet", 0, "sim: 0."},
      {"--until areas:99 --max-game-seconds 3", 1, "areas:99 not reached within 3 game seconds"},
      {"--until sunrise", 2, "unknown condition 'sunrise'"},
      {"--dt 0", 2, "usage: islet sim"},
      {"--frobnicate", 2, "usage: islet sim"},
      {"--script " + bad.string(), 2, bad.string() + ":3: unknown comparison '~'"},
      {"--script " + (dir.Path() / "none.islet").string(), 2, "cannot read the script"},
      {"--script " + failing.string(), 1, "script line 2 failed: expect /game_state = \"Loading\""},
      {"--script " + stalled.string() + " --max-game-seconds 5", 1, "did not finish within 5 game seconds (at line 1"},
      {"--script " + closed.string(), 1, "actual:   the window is not open"},
      {"--script " + missing.string(), 1, "script line 2 failed"},
      {"--script " + noWorker.string(), 1, "actual:   no such node"},
      {"--script " + badAds.string(), 2, badAds.string() + ":2: unknown ad placement 'Billboard'"},
      {"--script " + badSum.string(), 2, badSum.string() + ":2: not a value: $N+x"},
      {"--script " + badDrag.string(), 2, badDrag.string() + ":2: a screen fraction is between 0 and 1: 1.2"},
      {"--ads sometimes", 2, "--ads: expected complete, never or fail"},
      {"--log debug", 2, "--log: expected warnings or info"},
  };
  for (const Case& c : cases) {
    SimRun r = Sim(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST_F(SimCommandTest, QuietKeepsTheSummaryAndAPipeGetsNoProgressLine) {
  SimRun loud = Sim("--max-game-seconds 1");
  EXPECT_NE(loud.out.find("00:00.1 state Main\n"), std::string::npos) << loud.out;
  EXPECT_EQ(loud.out.find('\r'), std::string::npos);
  SimRun quiet = Sim("--max-game-seconds 1 --quiet");
  EXPECT_EQ(quiet.out.find("state Main"), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.out.rfind("sim: 1.0 game seconds", 0), 0u) << quiet.out;
}

TEST_F(SimCommandTest, TheSameSeedGivesTheSameDumpByteForByte) {
  // Without ads, and with every offer watched (the offers show from 60 s on).
  for (const std::string ads : {"", " --ads complete"}) {
    SCOPED_TRACE(ads);
    fs::path a = dir.Path() / "a.json", b = dir.Path() / "b.json";
    ASSERT_EQ(Sim("--seed 7 --max-game-seconds 200 --quiet --state-out " + a.string() + ads).status, 0);
    ASSERT_EQ(Sim("--seed 7 --max-game-seconds 200 --quiet --state-out " + b.string() + ads).status, 0);
    std::string dump = FileBytes(a);
    EXPECT_EQ(dump, FileBytes(b));
    auto j = nlohmann::ordered_json::parse(dump);
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"game_seconds", "frames", "seed", "game_state", "windows_open", "tip",
                                              "world", "tasks", "schedule", "current_task", "warehouses", "workers",
                                              "counters", "log", "store", "ads", "analytics", "guide", "camera",
                                              "effects"}));
    EXPECT_EQ(j["seed"], 7);
    EXPECT_EQ(j["frames"], 6000);
    EXPECT_EQ(j["warehouses"].size(), 4u);
    EXPECT_EQ(j["world"]["residue"].size(), 5u);
    int earned = 0;
    for (auto& [placement, counts] : j["ads"]["service"]["placements"].items()) earned += counts["earned"].get<int>();
    EXPECT_EQ(earned > 0, !ads.empty()) << "offers are taken only with --ads";
  }
}

// A data directory given on the command line is resumed: what the first run stored is there.
TEST_F(SimCommandTest, ResumesTheStoreOfAGivenDataDirectory) {
  fs::path data = dir.Path() / "data";
  fs::path remember = Write("first.islet", "until main within 10\nexpect /store/IsInitNumeriacal = 1\n");
  ASSERT_EQ(Sim("--quiet --data-dir " + data.string() + " --script " + remember.string()).status, 0);
  fs::path later = Write("later.islet", "expect /store/IsInitNumeriacal = 1\n");
  SimRun r = Sim("--quiet --data-dir " + data.string() + " --script " + later.string());
  EXPECT_EQ(r.status, 0) << r.out;
}

// The simulated wall clock starts at 2026-01-01T00:00:00Z unless told otherwise and moves
// with game time and `clock`; the store moved aside by a corrupt store is stamped with it.
TEST_F(SimCommandTest, TheSimulatedClockStampsWhatTheGameDates) {
  fs::path data = dir.Path() / "data";
  fs::path script = Write("c.islet", "wait 10\nclock +3600\ncorrupt-store\n");
  SimRun r = Sim("--quiet --no-autoplay --clock 1800000000 --data-dir " + data.string() + " --script " + script.string());
  EXPECT_EQ(r.status, 0) << r.out;
  // 1800000000 + 10 + 3600 s is 2027-01-15T09:00:10Z.
  EXPECT_TRUE(fs::exists(data / "prefs.db.unreadable-20270115T090010Z")) << r.out;
}

// Game time of a timeline line ("mm:ss.s text").
double LineTime(const std::string& line) {
  size_t colon = line.find(':');
  return std::stod(line.substr(0, colon)) * 60 + std::stod(line.substr(colon + 1, 4));
}

// Reads the timeline of a run: the game time of every event line, and when the game reached
// Main and the first claim happened.
struct TimelineFigures {
  double longestGap = 0;
  double main = -1;
  double firstClaim = -1;
};

TimelineFigures ReadTimeline(const std::string& out) {
  TimelineFigures f;
  double last = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 8 || line[2] != ':') continue;
    double t = LineTime(line);
    f.longestGap = std::max(f.longestGap, t - last);
    last = t;
    if (f.main < 0 && line.find("state Main") != std::string::npos) f.main = t;
    if (f.firstClaim < 0 && line.find(" claimed") != std::string::npos) f.firstClaim = t;
  }
  return f;
}

// The autoplayed game on the shipped content finishes within the default limit, reaches every
// task, logs no error line, and the same run twice gives the same dump byte for byte.
TEST_F(SimCommandTest, TheAutoplayedGameFinishesDeterministicallyWithoutErrors) {
  fs::path a = dir.Path() / "a.json", b = dir.Path() / "b.json";
  SimRun first = Sim("--quiet --until boat-complete --state-out " + a.string());
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(first.out.find("error: "), std::string::npos) << first.out;
  auto dump = nlohmann::json::parse(FileBytes(a));
  EXPECT_EQ(dump["log"]["errors"], 0);
  for (auto& [id, task] : dump["tasks"].items()) EXPECT_GE(task["level"].get<int>(), 1) << id << " never reached";
  ASSERT_EQ(Sim("--quiet --until boat-complete --state-out " + b.string()).status, 0);
  EXPECT_EQ(FileBytes(a), FileBytes(b));
}

// Watching every offer's ad (more workers, faster ones, resource packages) finishes the game
// sooner than the ad-free run, the same way each time, and both report the land and boat
// events.
TEST_F(SimCommandTest, WithEveryAdWatchedTheGameFinishesSooner) {
  fs::path plain = dir.Path() / "plain.json", ads = dir.Path() / "ads.json";
  ASSERT_EQ(Sim("--quiet --until boat-complete --state-out " + plain.string()).status, 0);
  SimRun r = Sim("--quiet --ads complete --until boat-complete --state-out " + ads.string());
  ASSERT_EQ(r.status, 0) << r.out;
  fs::path again = dir.Path() / "again.json";
  ASSERT_EQ(Sim("--quiet --ads complete --until boat-complete --state-out " + again.string()).status, 0);
  EXPECT_EQ(FileBytes(ads), FileBytes(again)) << "the same seed with every ad watched gives the same game";
  auto p = nlohmann::json::parse(FileBytes(plain)), a = nlohmann::json::parse(FileBytes(ads));
  EXPECT_LT(a["game_seconds"].get<double>(), p["game_seconds"].get<double>());
  EXPECT_EQ(a["log"]["errors"], 0);
  for (const char* placement : {"Manager", "CarWorker", "Resources"})
    EXPECT_GT(a["ads"]["service"]["placements"][placement]["earned"].get<int>(), 0) << placement;
  for (auto* dump : {&p, &a}) {
    std::vector<std::string> events;
    for (auto& e : (*dump)["analytics"]) events.push_back(e["event"]);
    EXPECT_NE(std::find(events.begin(), events.end(), "UnlockLand"), events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), "BoatComplete"), 5);
  }
  // An offer taken is a player's act on the timeline (the trace and the sweep read it there).
  SimRun early = Sim("--ads complete --max-game-seconds 130");
  for (const char* offer : {"ad CarWorker offer taken", "ad Manager offer taken", "ad Resources offer taken"})
    EXPECT_NE(early.out.find(offer), std::string::npos) << offer << "\n" << early.out;
  EXPECT_EQ(Sim("--max-game-seconds 130").out.find(" offer taken"), std::string::npos) << "no offer without ads";
}

// The balance the shipped content is tuned for: the boat's fifth stage in 25 to 60 game
// minutes, the first claim within 30 s of the HUD, never more than 90 s without an event.
TEST_F(SimCommandTest, TheShippedContentIsInBalance) {
  fs::path a = dir.Path() / "a.json";
  SimRun r = Sim("--until boat-complete --max-game-seconds 3600 --state-out " + a.string());
  ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  EXPECT_GE(nlohmann::json::parse(FileBytes(a))["game_seconds"].get<double>(), 25 * 60);
  TimelineFigures f = ReadTimeline(r.out);
  EXPECT_GE(f.firstClaim, 0);
  EXPECT_LE(f.firstClaim - f.main, 30);
  EXPECT_LE(f.longestGap, 90);
}

// Every scenario file under tests/scenarios runs to its end.
TEST_F(SimCommandTest, ScenarioFilesPass) {
  int ran = 0;
  for (auto& entry : fs::directory_iterator(fs::path(ISLET_TESTS_DIR) / "scenarios")) {
    if (entry.path().extension() != ".islet") continue;
    SimRun r = Sim("--quiet --script " + entry.path().string());
    EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.out;
    ++ran;
  }
  EXPECT_GT(ran, 0);
}

// A window that only the player can end, with nothing on it the autoplayer may press: the
// offline reward of a content tree whose Offline panel lost its collect button (and hides
// its close button, as always), with no ads taken. The run ends as a stall after 120 game
// seconds, exit 1, saying why, what is open and what each worker does.
TEST_F(SimCommandTest, AWindowTheAutoplayerCannotEndEndsTheRunAsAStallWithItsReport) {
  fs::path content = dir.Path() / "content";
  fs::copy(ContentRoot::Get(), content, fs::copy_options::recursive);
  fs::path ads = content / "ui" / "Win_AdsWindow.json";
  std::string text = FileBytes(ads);
  size_t at = text.find("\"btnCollect\"");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 12, "\"btnGone\"");
  std::ofstream(ads, std::ios::binary | std::ios::trunc) << text;
  fs::path script = Write("away.islet",
                          "until /warehouses/Food/unlocked = true within 900\n"
                          "focus lost\nclock +600\nfocus gained\nwait 400\n");
  SimRun run = Sim("--quiet --content-dir " + content.string() + " --script " + script.string());
  const std::string& out = run.out;
  EXPECT_EQ(run.status, 1) << out;
  EXPECT_NE(out.find("the game has waited on the player for 120 game seconds and the autoplayer cannot act"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("open windows: "), std::string::npos) << out;
  EXPECT_NE(out.find("AdsWindow"), std::string::npos) << out;
  EXPECT_NE(out.find("worker 0: InAction"), std::string::npos) << out;
}

}  // namespace
}  // namespace islet::app

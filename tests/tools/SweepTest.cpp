/*
 * Runs the sweep script as a child process on the built program and judges it from outside: by
 * exit status, by printed text and by the files left on disk. The helpers read those files with
 * small parsers of their own, so PNG, CSV and HTML output is checked without the script's help.
 * Each test works in its own temporary directory and compares the names in it to catch leftovers.
 * In the first test the order matters, because the comparison takes as input the folder that the
 * first sweep wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/TempDir.h"
#include "support/IsletProgram.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

// The macro must carry no trailing slash, or parent_path() would only strip the slash and stay in
// the tests folder.
const fs::path kRoot = fs::path(ISLET_TESTS_DIR).parent_path();

// The sweep with `args`, on the built program; standard error included.
test::ProgramRun Sweep(const std::string& args) {
  // -B stops Python from writing bytecode caches into the source tree. The arguments are joined
  // unquoted, so paths in them must hold no spaces.
  return test::RunCommand("/usr/bin/python3 -B " + (kRoot / "tools/sweep/sweep.py").string() +
                          " --islet " ISLET_BINARY " " + args + " 2>&1");
}

uint32_t BigEndian(const std::string& b, size_t at) {
  // Each byte goes through uint8_t first: where char is signed, a byte of 0x80 or more would
  // otherwise sign-extend over the higher bytes. Bytes 00 00 01 2C give 300.
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
         uint32_t(uint8_t(b[at + 3]));
}

// A whole PNG: the signature, an IHDR of a non-empty image first, chunks that tile the file
// exactly, and IEND last.
bool IsPng(const fs::path& p) {
  std::string b = test::FileBytes(p);
  if (b.size() < 8 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  size_t at = 8;
  std::string first, last;
  // Twelve bytes are the least a chunk takes: length, type and checksum, four each. The checksum
  // itself is not verified.
  while (at + 12 <= b.size()) {
    uint32_t length = BigEndian(b, at);
    std::string type = b.substr(at + 4, 4);
    if (first.empty()) {
      if (type != "IHDR" || length != 13 || BigEndian(b, at + 8) == 0 || BigEndian(b, at + 12) == 0) return false;
      first = type;
    }
    last = type;
    // An IHDR at 8 moves the position to 8 + 12 + 13 = 33. Widening to size_t keeps a huge length
    // from wrapping round in 32 bits.
    at += 12 + size_t(length);
  }
  // A last chunk that is cut short leaves the position past the end, and a few stray bytes leave
  // it before the end; both fail here.
  return at == b.size() && last == "IEND";
}

std::vector<std::vector<std::string>> ReadCsv(const fs::path& p) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(test::FileBytes(p));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::istringstream cols(line);
    for (std::string c; std::getline(cols, c, ',');) cells.push_back(c);
    // getline yields no cell after a final comma, so "a,b," would give two cells instead of three
    // and the row would look shorter than the header.
    if (!line.empty() && line.back() == ',') cells.push_back("");
    rows.push_back(cells);
  }
  return rows;
}

// Every PNG in the folder is whole and shown by its report.html; returns how many there are.
int CheckReport(const fs::path& folder) {
  std::string html = test::FileBytes(folder / "report.html");
  EXPECT_NE(html.find("</html>"), std::string::npos);
  int pngs = 0;
  for (auto& e : fs::directory_iterator(folder)) {
    if (e.path().extension() != ".png") continue;
    ++pngs;
    EXPECT_TRUE(IsPng(e.path())) << e.path();
    // The opening quote is part of the search, so a longer file name with the same ending does not
    // count as a match.
    EXPECT_NE(html.find("src=\"" + e.path().filename().string() + "\""), std::string::npos) << e.path();
  }
  return pngs;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> out;
  for (auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

// Three short games, their summary, plots and report; then the same sweep compared with
// itself, twice into one folder (the second replaces the first).
TEST(SweepTest, ASweepWritesItsSummaryPlotsAndReportAndComparesWithAnother) {
  TempDir dir;
  fs::path out = dir.Path() / "base";
  test::ProgramRun r = Sweep("--seeds 1-3 --jobs 3 --max-game-seconds 300 " + out.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("sweep: 3/3 seeds done"), std::string::npos) << r.out;

  auto rows = ReadCsv(out / "summary.csv");
  // The header, three seeds, then median, min and max. This asserts because rows[0] is read next.
  ASSERT_EQ(rows.size(), 7u);
  const std::vector<std::string>& head = rows[0];
  for (const char* column : {"seed", "finished", "boat_s", "stage_1_s", "stage_5_s", "game_s", "claims", "upgrades",
                             "rescues", "areas", "longest_dead_s", "share_Collecting", "warnings", "errors", "wall_s"})
    EXPECT_NE(std::find(head.begin(), head.end(), column), head.end()) << column;
  std::vector<std::string> firsts;
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].size(), head.size()) << i;
    firsts.push_back(rows[i][0]);
  }
  EXPECT_EQ(firsts, (std::vector<std::string>{"1", "2", "3", "median", "min", "max"}));
  auto game = std::find(head.begin(), head.end(), "game_s") - head.begin();
  EXPECT_EQ(rows[1][game], "300.0");

  EXPECT_GE(CheckReport(out), 4);
  EXPECT_NE(test::FileBytes(out / "report.html").find("href=\"summary.csv\""), std::string::npos);
  for (int seed = 1; seed <= 3; ++seed) EXPECT_TRUE(fs::exists(out / "traces" / ("seed-" + std::to_string(seed) + ".jsonl")));

  fs::path cmp = dir.Path() / "cmp";
  // The first pass creates the folder; the second finds it there already and must still succeed.
  for (int i = 0; i < 2; ++i) {
    test::ProgramRun c = Sweep("--compare " + out.string() + " " + out.string() + " " + cmp.string());
    ASSERT_EQ(c.status, 0) << c.out;
  }
  EXPECT_GE(CheckReport(cmp), 4);
  EXPECT_NE(test::FileBytes(cmp / "report.html").find("What changed"), std::string::npos);
  // Also shows that no working folder stays beside the two outputs.
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"base", "cmp"}));
}

// Bad input: one line saying why, the status, and nothing left behind.
TEST(SweepTest, BadInputSaysWhyInOneLineAndLeavesNothingBehind) {
  TempDir dir;
  fs::path file = dir.Path() / "a-file";
  std::ofstream(file) << "x";
  fs::path other = dir.Path() / "notes";
  fs::create_directory(other);
  std::ofstream(other / "keep.txt") << "mine";
  fs::path broken = dir.Path() / "content";
  fs::copy(kRoot / "content", broken, fs::copy_options::recursive);
  {
    // Appends to the copy, so the shipped table stays as it is. The temporary stream closes at the
    // end of the statement, which puts the row on disk before any sweep runs.
    std::ofstream(broken / "refdata/task.txt", std::ios::app) << "999\tCreateTask\tRaft\tFalse\tlots\n";
  }
  // Taken once all inputs exist, so it lacks "out"; a case that creates its output folder then
  // differs from it.
  const std::set<std::string> before = Names(dir.Path());
  fs::path out = dir.Path() / "out";
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"--seeds 5-2 " + out.string(), 2, "--seeds: '5-2' must run from a lower seed to a higher one"},
      {"--seeds one-two " + out.string(), 2, "--seeds: 'one-two' is not a range"},
      {"--jobs 0 " + out.string(), 2, "--jobs: '0' is not a positive whole number"},
      {"--frobnicate 1 " + out.string(), 2, "unknown option --frobnicate"},
      {"", 2, "give one output folder"},
      {(file / "out").string(), 2, "cannot write " + (file / "out").string()},
      {other.string(), 2, "exists and is not a sweep's output"},
      {"--content-dir " + (dir.Path() / "none").string() + " " + out.string(), 2, "is not a directory"},
      {"--content-dir " + broken.string() + " " + out.string(), 1, "fails its check (islet check --content): task: "},
      {"--compare " + other.string() + " " + other.string() + " " + out.string(), 2, "is not a sweep's output"},
  };
  for (const Case& c : cases) {
    test::ProgramRun r = Sweep(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_EQ(r.out.rfind("sweep: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    // The first newline must be the last character. Empty output would pass this line, as both
    // sides become npos, but it fails the prefix check above.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "more than one line:\n" << r.out;
    EXPECT_EQ(Names(dir.Path()), before) << c.args;
  }
  // Names() sees only the top level, so the contents of the refused folder need a check of their
  // own.
  EXPECT_EQ(test::FileBytes(other / "keep.txt"), "mine");
}

}  // namespace
}  // namespace islet::app

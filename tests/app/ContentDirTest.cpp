/*
 * Runs the built islet program as a child process on a temporary copy of the shipped content and
 * judges it by exit status and printed text. The tests that break content take a fresh copy, spoil
 * one thing in it, then run several commands on the result. Status 1 stands for content that was
 * refused, 2 for bad usage and 0 for success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "app/TempDir.h"
#include "support/IsletProgram.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content with one table line rewritten.
class ContentDirTest : public ::testing::Test {
 protected:
  fs::path Content() const { return dir.Path() / "content"; }
  // Clearing the tree first drops the previous case's damage, and fs::copy would fail on files
  // that already exist because overwriting is not asked for. On the first call there is nothing to
  // remove, which remove_all accepts.
  void Copy() {
    fs::remove_all(Content());
    fs::copy(ISLET_CONTENT_DIR, Content(), fs::copy_options::recursive);
  }
  // The pattern is a regular expression and every match is replaced, so a leading newline in it
  // pins the match to the start of a row. A pattern that no longer matches the shipped table fails
  // here, before the file is written.
  void Edit(const std::string& table, const std::string& pattern, const std::string& replacement) {
    fs::path p = Content() / "refdata" / table;
    std::string text = test::FileBytes(p);
    std::string edited = std::regex_replace(text, std::regex(pattern), replacement);
    ASSERT_NE(edited, text) << pattern;
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // child process reads them.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << edited;
  }
  TempDir dir;
};

// A designer's slip is refused by the checks with its table, row and column, and neither the
// simulator nor the game starts on it; the option and the environment variable both point
// every command at the edited tree.
TEST_F(ContentDirTest, ContentThatFailsItsChecksIsRefusedEverywhere) {
  struct Case {
    const char* table;
    const char* pattern;
    const char* replacement;
    const char* says;
  };
  // Levels in the expected texts count from 0: in 4;10;1400000 the bad cost is the third entry,
  // hence "level 2". A value that breaks a rule is reported under its row's key (102), while one
  // that does not parse, 4x, is reported under a row number (5).
  const Case cases[] = {
      {"task.txt", "\n102\tCreateTask\tWorkbench\tFalse\t4\t", "\n102\tCreateTask\tWorkbench\tFalse\t-4\t",
       "task.txt row 102 column Wood: -4 is negative (the cost of level 0)"},
      {"task.txt", "\n103\tCreateTask\tAxe\tTrue\t4;10;14\t", "\n103\tCreateTask\tAxe\tTrue\t4;10;1400000\t",
       "task.txt row 103 column Wood: 1400000 is above 100000 (the cost of level 2)"},
      {"world.txt", "\n0\t4\t5\t", "\n0\t4\t100000\t", "world.txt row 0 column CharacterCount: 100000 is outside 1..50"},
      {"warehouse.txt", "\nStone\t20\t15", "\nStone\t0\t15", "warehouse Stone needs BaseLimit > 0"},
      {"warehouse.txt", "\nCopper\t20\t10", "\nCopper\t20\t-10", "warehouse.txt row Copper column LimitMul: -10"},
      {"backpack.txt", "\nFood\t4\t2", "\nFood\t-4\t2", "backpack.txt row Food column BaseLimit: -4 is negative"},
      {"task.txt", "\n102\tCreateTask\tWorkbench\tFalse\t4\t", "\n102\tCreateTask\tWorkbench\tFalse\t4x\t",
       "(table RefTask, row 5, column Wood: bad value '4x')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Copy();
    Edit(c.table, c.pattern, c.replacement);
    const std::string option = " --content-dir " + Content().string();
    for (const char* command : {"tables", "check", "sim --max-game-seconds 5", "play"}) {
      test::ProgramRun r = test::RunIslet(command + option, "", true);
      EXPECT_EQ(r.status, 1) << command << "\n" << r.out;
      EXPECT_NE(r.out.find(c.says), std::string::npos) << command << "\n" << r.out;
    }
    test::ProgramRun byEnv = test::RunIslet("sim --max-game-seconds 5", "ISLET_CONTENT_DIR=" + Content().string(), true);
    EXPECT_EQ(byEnv.status, 1) << byEnv.out;
  }

  // The last case left 4x in task.txt; without a new copy that fault would still be there beside
  // the missing table.
  Copy();
  fs::remove(Content() / "refdata" / "warehouse.txt");
  test::ProgramRun missing = test::RunIslet("sim --max-game-seconds 5 --content-dir " + Content().string(), "", true);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("table warehouse is missing"), std::string::npos) << missing.out;
}

// Broken templates, windows and atlases are refused the same way as tables are, with the
// list of faults, by every command that starts the game and by `check`.
TEST_F(ContentDirTest, BrokenTemplatesWindowsAndAtlasesAreRefusedEverywhere) {
  // The whole text is read before the stream opens, since opening with trunc empties the file.
  auto cut = [&](const char* file) {
    std::string text = test::FileBytes(Content() / file);
    std::ofstream(Content() / file, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
  };
  auto write = [&](const char* file, const std::string& text) {
    std::ofstream(Content() / file, std::ios::binary | std::ios::trunc) << text;
  };
  struct Case {
    const char* what;
    // Held as a function because the damage has to wait until the loop has made the case's copy;
    // done while the table is built, it would be wiped by Copy().
    std::function<void()> breakIt;
    const char* says;
  };
  // The escape \x02 ends before the g of garbage only because g is not a hex digit; a following
  // letter from a to f would be absorbed into it. The number 1e999 is well-formed JSON text but
  // too large even for a double, and is expected to be reported as invalid JSON.
  const Case cases[] = {
      {"no world", [&] { fs::remove(Content() / "Prefab/World/World_0.json"); }, "Prefab/World/World_0: template missing"},
      {"a world cut short", [&] { cut("Prefab/World/World_0.json"); }, "Prefab/World/World_0: not valid JSON"},
      {"a garbage land", [&] { write("Prefab/Area/T01.json", "\x01\x02garbage"); }, "Prefab/Area/T01: not valid JSON"},
      {"no worker", [&] { fs::remove(Content() / "Prefab/Character/Character_0.json"); }, "Character_0"},
      {"a number beyond a float",
       [&] { write("Prefab/Material/Wood.json", R"({"name": "Wood", "transform": {"position": [1e999, 0, 0]}})"); },
       "Prefab/Material/Wood: not valid JSON"},
      {"no UI root", [&] { fs::remove(Content() / "ui/UIRoot.json"); }, "ui/UIRoot: missing"},
      {"no main window", [&] { fs::remove(Content() / "ui/Win_MainWindow.json"); },
       "ui/Win_MainWindow: missing or unreadable (the game opens the window MainWindow)"},
      {"a window without its behaviour", [&] { write("ui/Win_SettingWindow.json", R"({"name": "Win_SettingWindow"})"); },
       "ui/Win_SettingWindow: does not carry the window SettingWindow"},
      {"a garbage atlas", [&] { write("Atlas/UI.json", "garbage"); }, "Atlas/UI: not valid JSON"},
      {"a sprite without a colour", [&] { write("Atlas/UI.json", R"({"sprites": {"Wood": {"size": [64, 64]}}})"); },
       "Atlas/UI: sprite \"Wood\" needs a colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Copy();
    c.breakIt();
    for (const char* command : {"check", "sim --max-game-seconds 5", "play --headless"}) {
      test::ProgramRun r = test::RunIslet(std::string(command) + " --content-dir " + Content().string(), "", true);
      EXPECT_EQ(r.status, 1) << command << "\n" << r.out;
      EXPECT_NE(r.out.find(c.says), std::string::npos) << command << "\n" << r.out;
    }
  }
  test::ProgramRun help = test::RunIslet("check --help");
  EXPECT_EQ(help.status, 0);
  // Searching backwards from position 0 can match only at the very start, so this demands that the
  // output begins with the usage line.
  EXPECT_EQ(help.out.rfind("usage: islet check [--content-dir DIR]", 0), 0u) << help.out;
}

// Shows that the refusals above come from the edits and not from copying the tree. A directory
// that does not exist, or an option without its value, gives status 2 rather than the 1 of faulty
// content.
TEST_F(ContentDirTest, AnUneditedCopyPlaysAndABadDirectoryIsBadUsage) {
  Copy();
  EXPECT_EQ(test::RunIslet("sim --quiet --max-game-seconds 5 --content-dir " + Content().string()).status, 0);
  EXPECT_EQ(test::RunIslet("tables --content-dir " + (dir.Path() / "none").string()).status, 2);
  EXPECT_EQ(test::RunIslet("tables --content-dir").status, 2);
}

}  // namespace
}  // namespace islet::app

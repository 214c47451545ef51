/*
 * Runs the real islet program's state command on stores made in a temporary directory and checks
 * its exit status, its JSON text and what it leaves on disk. The fixture gives each test its own
 * directory; a test fills a store through PrefsStore or with plain text, then starts the program
 * on it. The data directory rules are also checked by calling ResolveDataDir in the test process,
 * which needs the environment changed and put back.
 */
#include "app/StateCommand.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/DataDir.h"
#include "app/TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "support/IsletProgram.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

using test::ProgramRun;

ProgramRun Islet(const std::string& args, const std::string& env = "") { return test::RunIslet(args, env); }

std::string Bytes(const fs::path& p) { return test::FileBytes(p); }

class StateCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  fs::path Store() const { return dir.Path() / PrefsStore::kFileName; }
  TempDir dir;
};

TEST_F(StateCommandTest, MissingStoreIsAnEmptyObjectAndNothingIsCreated) {
  ProgramRun r = Islet("state --data-dir " + (dir.Path() / "none").string());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{}\n");
  EXPECT_FALSE(fs::exists(dir.Path() / "none"));
}

// The writer is killed, so its last writes are only in the log file next to the store.
TEST_F(StateCommandTest, PrintsEveryKeySortedWithItsKindWithoutChangingTheStore) {
  pid_t pid = fork();
  if (pid == 0) {
    PrefsStore s;
    s.Open(Store());
    s.Set("Task_101_World0_TaskState", std::string("Doing"));
    s.Set("Gold", 12);
    s.Set("CameraScale", 1);
    s.Set("zoom", 0.3f);
    s.Set("OfflineDate", std::string("1700000000"));
    // SIGKILL ends the child at once, so the destructor of s never runs and the store is never
    // closed in order.
    raise(SIGKILL);
  }
  // The child must be gone before the bytes are read, or the comparison below could catch it still
  // writing.
  waitpid(pid, nullptr, 0);
  std::string before = Bytes(Store());

  ProgramRun r = Islet("state --data-dir " + dir.Path().string());
  EXPECT_EQ(r.status, 0);
  // The kind stored decides the form: the date was set as a string and keeps its quotes, while 12
  // is bare. The float 0.3f prints as 0.3, not as the longer digits it has once widened to double.
  EXPECT_EQ(r.out,
            "{\n"
            "  \"CameraScale\": 1,\n"
            "  \"Gold\": 12,\n"
            "  \"OfflineDate\": \"1700000000\",\n"
            "  \"Task_101_World0_TaskState\": \"Doing\",\n"
            "  \"zoom\": 0.3\n"
            "}\n");
  EXPECT_EQ(Bytes(Store()), before);
}

TEST_F(StateCommandTest, CommandLineAndUnreadableStore) {
  EXPECT_EQ(Islet("state --help").status, 0);
  EXPECT_NE(Islet("state --help").out.find("usage: islet state"), std::string::npos);
  EXPECT_EQ(Islet("state --bogus").status, 2);
  EXPECT_EQ(Islet("state --data-dir").status, 2);

  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // program starts.
  std::ofstream(Store()) << "this is not a database, only text pretending to be one for long enough";
  ProgramRun r = Islet("state --data-dir " + dir.Path().string());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(fs::exists(Store()));
  // One entry means the bad store gained no companion file and no renamed copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(StateCommandTest, DataDirComesFromTheOptionThenXdgThenHome) {
  {
    // The inner block closes the store before the program opens it.
    PrefsStore s;
    s.Open(dir.Path() / "xdg" / "islet" / PrefsStore::kFileName);
    s.Set("from", std::string("xdg"));
  }
  EXPECT_EQ(Islet("state", "XDG_DATA_HOME=" + (dir.Path() / "xdg").string()).out, "{\n  \"from\": \"xdg\"\n}\n");

  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate what getenv returned. The old pointers
  // serve later only as a test for null, so a variable that was unset stays unset.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  std::string error;
  setenv("HOME", (dir.Path() / "home").c_str(), 1);
  // A relative XDG path is passed over, so the result falls back to HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(ResolveDataDir(std::nullopt, true, error), dir.Path() / "home" / ".local" / "share" / "islet");
  EXPECT_TRUE(fs::is_directory(dir.Path() / "home" / ".local" / "share" / "islet"));
  setenv("XDG_DATA_HOME", (dir.Path() / "x").c_str(), 1);
  // With false as the second argument the path is worked out but not created; the calls with true
  // leave a directory behind.
  EXPECT_EQ(ResolveDataDir(std::nullopt, false, error), dir.Path() / "x" / "islet");
  EXPECT_FALSE(fs::exists(dir.Path() / "x"));
  EXPECT_EQ(ResolveDataDir(std::string((dir.Path() / "opt").string()), true, error), dir.Path() / "opt");
  EXPECT_TRUE(fs::is_directory(dir.Path() / "opt"));
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_EQ(ResolveDataDir(std::nullopt, true, error), std::nullopt);
  EXPECT_NE(error.find("--data-dir"), std::string::npos);
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace islet::app

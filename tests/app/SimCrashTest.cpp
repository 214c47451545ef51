#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/TempDir.h"
#include "engine/prefs/PrefsStore.h"
#include "support/IsletProgram.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

// Starts `islet sim` on `dataDir` playing towards the boat, its output discarded.
pid_t StartSim(const fs::path& dataDir) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(ISLET_BINARY, ISLET_BINARY, "sim", "--quiet", "--until", "boat-complete", "--data-dir",
          dataDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// The stored level of every task, read through `islet state`; fails the test when the store
// does not open.
std::map<std::string, int> StoredLevels(const fs::path& dataDir) {
  test::ProgramRun r = test::RunIslet("state --data-dir " + dataDir.string());
  EXPECT_EQ(r.status, 0) << "the store does not open";
  const std::string& out = r.out;
  std::map<std::string, int> levels;
  auto j = nlohmann::json::parse(out, nullptr, false);
  if (!j.is_object()) return levels;
  for (auto& [key, value] : j.items())
    if (key.rfind("Task_", 0) == 0 && key.size() > 6 && key.ends_with("_Level") && value.is_number_integer())
      levels[key] = value.get<int>();
  return levels;
}

// A player's phone kills the game at any moment: at 20 seeded moments of a game the child
// simulator gets SIGKILL and is resumed on the same directory. The store always opens, no
// task ever loses a level, and the game still finishes.
TEST(SimCrashTest, KilledAtAnyMomentTheGameResumesAndFinishes) {
  TempDir dir;
  fs::path data = dir.Path() / "data";
  std::mt19937 random(20260101);
  std::uniform_int_distribution<int> delayMs(20, 400);
  std::map<std::string, int> best;
  for (int kill = 0; kill < 20; ++kill) {
    pid_t pid = StartSim(data);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    for (auto& [key, level] : StoredLevels(data)) {
      EXPECT_GE(level, best[key]) << key << " lost a level after kill " << kill;
      best[key] = std::max(best[key], level);
    }
  }
  pid_t pid = StartSim(data);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the resumed game did not finish";
}

// A kill just before any write of the store: the resumed game finishes, and the store never
// needs mending (every change landed whole or not at all). A seeded sample of write numbers
// over a whole game, in shards that run side by side; the sanitized build takes a smaller one.
#ifdef __SANITIZE_ADDRESS__
constexpr int kKillsPerShard = 1;
constexpr int kQuitMoments[] = {690};
#else
constexpr int kKillsPerShard = 13;
constexpr int kQuitMoments[] = {690, 692, 694};
#endif
constexpr int kShards = 8;
// Above the writes of a whole autoplayed game; a number past its end is a game left unkilled.
constexpr int kWritesOfAGame = 400;

class KillBeforeWriteTest : public ::testing::TestWithParam<int> {};

TEST_P(KillBeforeWriteTest, TheResumedGameFinishesAndNothingNeedsMending) {
  std::mt19937 random(7000 + static_cast<unsigned>(GetParam()));
  std::uniform_int_distribution<int> write(1, kWritesOfAGame);
  for (int i = 0; i < kKillsPerShard; ++i) {
    int n = write(random);
    SCOPED_TRACE("killed before write " + std::to_string(n));
    TempDir dir;
    std::string game = "sim --quiet --until boat-complete --data-dir " + dir.Path().string();
    test::ProgramRun killed = test::RunIslet(game, "ISLET_STOP_BEFORE_WRITE=" + std::to_string(n));
    if (killed.status == 0) continue;  // the game was over before that write
    EXPECT_EQ(killed.status, 128 + SIGKILL);  // as the shell reports it
    StoredLevels(dir.Path());
    test::ProgramRun resumed = test::RunIslet(game, "", true);
    EXPECT_EQ(resumed.status, 0) << resumed.out;
    EXPECT_EQ(resumed.out.find("repaired"), std::string::npos) << resumed.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, KillBeforeWriteTest, ::testing::Range(0, kShards));

// A clean quit at any moment, then a resumed game that still finishes: no worker keeps a load
// it never delivers.
TEST(SimCrashTest, AGameQuitCleanlyResumesAndFinishes) {
  for (int quitAt : kQuitMoments) {
    TempDir dir;
    std::string data = " --quiet --data-dir " + dir.Path().string();
    ASSERT_EQ(test::RunIslet("sim --max-game-seconds " + std::to_string(quitAt) + data).status, 0);
    test::ProgramRun resumed = test::RunIslet("sim --until boat-complete" + data);
    EXPECT_EQ(resumed.status, 0) << "quit at " << quitAt << "\n" << resumed.out;
  }
}

// A store from before completions were one transaction, cut between the task's state and its
// level: the load mends it with one warning naming the key, and the game goes on.
TEST(SimCrashTest, ACompletionCutShortInAnOlderStoreIsMendedAtLoad) {
  TempDir dir;
  fs::path data = dir.Path() / "data";
  ASSERT_EQ(test::RunIslet("sim --quiet --until task:101:1 --data-dir " + data.string()).status, 0);
  {
    PrefsStore s;
    ASSERT_EQ(s.Open(data / PrefsStore::kFileName), PrefsOpenResult::Opened);
    ASSERT_TRUE(s.HasKey("Task_101_World0_Level"));
    s.Delete("Task_101_World0_Level");
    s.Delete("WareHouse_World0_WarehouseUnlockFood");
  }
  fs::path script = dir.Path() / "mended.islet";
  std::ofstream(script) << "wait 1\nexpect-log warning 'Task_101_World0_Level is missing'\n"
                           "expect /tasks/@tent/level >= 1\nexpect /warehouses/Food/unlocked true\n";
  test::ProgramRun r =
      test::RunIslet("sim --quiet --script " + script.string() + " --data-dir " + data.string(), "", true);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(StoredLevels(data)["Task_101_World0_Level"], 1);
  EXPECT_EQ(test::RunIslet("sim --quiet --until task:102:1 --data-dir " + data.string()).status, 0);
}

}  // namespace
}  // namespace islet::app

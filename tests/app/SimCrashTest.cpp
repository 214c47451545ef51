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
#include <thread>

#include <nlohmann/json.hpp>

#include "app/TempDir.h"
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

}  // namespace
}  // namespace islet::app

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "support/IsletProgram.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

using test::FileBytes;
using test::ProgramRun;

// Runs islet with `args` in a child whose file-size limit is `fileSizeLimit` bytes and, when
// `uid` is not 0, as that user; standard output and error come back together.
ProgramRun RunLimited(const std::vector<std::string>& args, rlim_t fileSizeLimit, uid_t uid = 0) {
  int out[2];
  if (pipe(out) != 0) return {-1, ""};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    rlimit limit{fileSizeLimit, fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (uid != 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(126);
    std::vector<char*> argv{const_cast<char*>(ISLET_BINARY)};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ISLET_BINARY, argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

class StoreFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  fs::path Data() const { return dir.Path() / "data"; }
  fs::path Store() const { return Data() / PrefsStore::kFileName; }
  // A save with some progress in it.
  void Play(int seconds) {
    ASSERT_EQ(test::RunIslet("sim --quiet --max-game-seconds " + std::to_string(seconds) + " --data-dir " +
                             Data().string())
                  .status,
              0);
  }
  TempDir dir;
};

// A second program on a data directory in use is refused with one line naming the directory
// and the holder; the first plays on undisturbed, and `islet state` waits its turn.
TEST_F(StoreFaultTest, TwoProgramsOnOneDataDirectoryTheSecondIsRefused) {
  Play(5);
  pid_t first = fork();
  if (first == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(ISLET_BINARY, ISLET_BINARY, "play", "--data-dir", Data().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The player holds the store once its lock file names it.
  for (int i = 0; i < 200 && FileBytes(Store().string() + ".lock") != std::to_string(first) + "\n"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::vector<std::vector<std::string>> others = {
      {"sim", "--quiet", "--max-game-seconds", "5", "--data-dir", Data().string()},
      {"play", "--headless", "--data-dir", Data().string()},
      {"state", "--data-dir", Data().string()},
  };
  for (auto& args : others) {
    ProgramRun r = RunLimited(args, RLIM_INFINITY);
    EXPECT_EQ(r.status, 1) << args[0] << "\n" << r.out;
    EXPECT_EQ(Lines(r.out), 1u) << args[0] << "\n" << r.out;
    EXPECT_NE(r.out.find(Data().string() + " is in use by another islet program (pid " + std::to_string(first) + ")"),
              std::string::npos)
        << r.out;
  }
  kill(first, SIGTERM);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(test::RunIslet("sim --quiet --max-game-seconds 1 --data-dir " + Data().string()).status, 0);
}

// Runs islet with `args` in the background, standard output and error into `log`.
pid_t StartIslet(const std::vector<std::string>& args, const fs::path& log) {
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    std::vector<char*> argv{const_cast<char*>(ISLET_BINARY)};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ISLET_BINARY, argv.data());
    _exit(127);
  }
  return pid;
}

// Waits up to `seconds` for `done` to hold.
bool WaitFor(const std::function<bool()>& done, double seconds) {
  for (auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
       std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(20)))
    if (done()) return true;
  return done();
}

int ExitOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The data folder removed under a running game: said while it runs, and the exit is 1.
TEST_F(StoreFaultTest, AStoreThatDisappearsDuringPlayIsSaidAtOnceAndTheExitIsOne) {
  fs::path log = dir.Path() / "play.log";
  pid_t player = StartIslet({"play", "--headless", "--data-dir", Data().string()}, log);
  ASSERT_TRUE(WaitFor([&] { return FileBytes(log).find("running headless") != std::string::npos; }, 20))
      << FileBytes(log);
  fs::remove_all(Data());
  EXPECT_TRUE(WaitFor([&] { return FileBytes(log).find("is gone") != std::string::npos; }, 10)) << FileBytes(log);
  kill(player, SIGTERM);
  EXPECT_EQ(ExitOf(player), 1) << FileBytes(log);
  EXPECT_NE(FileBytes(log).find("the progress could not be saved"), std::string::npos) << FileBytes(log);
}

// A power cut keeps only what reached the database file: during play that is never more than
// a few seconds behind, not the whole session waiting in the log.
TEST_F(StoreFaultTest, DuringPlayTheDatabaseFileAloneHoldsTheProgressOfAFewSecondsAgo) {
  fs::path log = dir.Path() / "play.log";
  pid_t player = StartIslet({"play", "--headless", "--data-dir", Data().string()}, log);
  ASSERT_TRUE(WaitFor([&] { return FileBytes(log).find("running headless") != std::string::npos; }, 20));
  // Past the first stored "still running" moments and a checkpoint after them.
  std::this_thread::sleep_for(std::chrono::seconds(9));
  fs::path copy = dir.Path() / "copy";
  fs::create_directory(copy);
  fs::copy_file(Store(), copy / PrefsStore::kFileName);
  auto copiedAt = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  kill(player, SIGTERM);
  EXPECT_EQ(ExitOf(player), 0) << FileBytes(log);
  ProgramRun state = test::RunIslet("state --data-dir " + copy.string(), "", true);
  ASSERT_EQ(state.status, 0) << state.out;
  EXPECT_NE(state.out.find("Area_0_World0_Unlock"), std::string::npos) << state.out;
  size_t at = state.out.find("\"OfflineDate\": \"");
  ASSERT_NE(at, std::string::npos) << state.out;
  long long seen = std::stoll(state.out.substr(at + 16));
  // The game stores that it runs every few seconds; the checkpoint follows within its interval.
  EXPECT_GE(seen, copiedAt.count() - 5 - PrefsStore::kCheckpointInterval.count() - 1) << state.out;
}

// The lock is the store's own: removing or replacing the lock file beside it lets no second
// program in, and a FIFO there stalls nobody.
TEST_F(StoreFaultTest, TheLockCannotBeBypassedAndNeverStalls) {
  Play(5);
  const fs::path lockFile = Store().string() + ".lock";
  pid_t first = StartIslet({"play", "--headless", "--data-dir", Data().string()}, dir.Path() / "first.log");
  ASSERT_TRUE(WaitFor([&] { return FileBytes(lockFile) == std::to_string(first) + "\n"; }, 20));
  fs::remove(lockFile);
  ProgramRun second = RunLimited({"sim", "--quiet", "--max-game-seconds", "5", "--data-dir", Data().string()},
                                 RLIM_INFINITY);
  EXPECT_EQ(second.status, 1) << second.out;
  EXPECT_NE(second.out.find("is in use by another islet program"), std::string::npos) << second.out;
  kill(first, SIGTERM);
  EXPECT_EQ(ExitOf(first), 0);

  ASSERT_EQ(mkfifo(lockFile.c_str(), 0644), 0);
  ProgramRun state = test::RunIslet("state --data-dir " + Data().string(), "timeout 20", true);
  EXPECT_EQ(state.status, 0) << state.out;
  EXPECT_NE(state.out.find("Task_101_World0_TaskState"), std::string::npos) << state.out;
  ProgramRun sim = test::RunIslet("sim --quiet --data-dir " + Data().string(), "timeout 20", true);
  EXPECT_EQ(sim.status, 1) << sim.out;
  EXPECT_NE(sim.out.find(lockFile.string() + " is not a regular file"), std::string::npos) << sim.out;
}

// A store that cannot be written is one message and exit 1, never a game played in memory,
// and the save stays exactly as it was.
TEST_F(StoreFaultTest, AStoreThatCannotBeWrittenStopsTheRunAndStaysIntact) {
  Play(60);
  fs::remove(Store().string() + ".lock");
  std::string saved = FileBytes(Store());
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(Data(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::path dirInPlace = dir.Path() / "dir-in-place";
  fs::create_directories(dirInPlace / PrefsStore::kFileName);
  fs::path aFile = dir.Path() / "a-file";
  std::ofstream(aFile) << "x";
  // Copies of the save whose side files are wrong, or that this user may not write.
  auto copyOfSave = [&](const char* name) {
    fs::path d = dir.Path() / name;
    fs::create_directory(d);
    fs::copy_file(Store(), d / PrefsStore::kFileName);
    return d;
  };
  fs::path indexFolder = copyOfSave("index-folder");
  fs::create_directory(indexFolder / (std::string(PrefsStore::kFileName) + "-shm"));
  fs::path logFifo = copyOfSave("log-fifo");
  ASSERT_EQ(mkfifo((logFifo / (std::string(PrefsStore::kFileName) + "-wal")).c_str(), 0644), 0);
  fs::path readOnlyFile = copyOfSave("read-only-file");
  fs::permissions(readOnlyFile, fs::perms::all);
  fs::permissions(readOnlyFile / PrefsStore::kFileName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const uid_t nobody = 65534;
  struct Case {
    const char* what;
    fs::path data;
    rlim_t fileSizeLimit;
    uid_t uid;
  };
  const Case cases[] = {
      {"a directory where the store belongs", dirInPlace, RLIM_INFINITY, 0},
      {"a data directory that is a file", aFile, RLIM_INFINITY, 0},
      {"a store this user may only read", Data(), RLIM_INFINITY, nobody},
      {"no room to write (file-size limit)", Data(), 0, 0},
      {"no room for a new store", dir.Path() / "new", 0, 0},
      {"no room for a write to a store (file-size limit)", copyOfSave("full"), 8192, 0},
      {"a folder where the store's index belongs", indexFolder, RLIM_INFINITY, 0},
      {"a FIFO where the store's log belongs", logFifo, RLIM_INFINITY, 0},
      {"a store file only readable, of another user", readOnlyFile, RLIM_INFINITY, nobody},
  };
  for (const Case& c : cases) {
    for (const char* command : {"sim", "play"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + command);
      // Headless: the store's fault is the one line, not the display's absence as well.
      std::vector<std::string> args = {command, "--data-dir", c.data.string()};
      if (std::string_view(command) == "play") args.insert(args.begin() + 1, "--headless");
      ProgramRun r = RunLimited(args, c.fileSizeLimit, c.uid);
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_EQ(Lines(r.out), 1u) << r.out;
      EXPECT_NE(r.out.find(c.data.string()), std::string::npos) << r.out;
      if (c.fileSizeLimit == 8192) {
        EXPECT_NE(r.out.find("file-size limit"), std::string::npos) << r.out;
      }
    }
  }
  for (const fs::path& d : {indexFolder, logFifo, readOnlyFile})
    EXPECT_EQ(FileBytes(d / PrefsStore::kFileName), saved) << d;
  EXPECT_EQ(FileBytes(Store()), saved);
  EXPECT_FALSE(fs::exists(dir.Path() / "new" / PrefsStore::kFileName));
}

// Room runs out during the game: the refused writes are reported once for each run of them,
// and the run that could not keep its progress says so with exit 1.
TEST_F(StoreFaultTest, RoomRunningOutDuringTheGameIsOneMessageAndExitOne) {
  Play(1);
  // Room for the store, its index and the first few changes, not for five minutes of them.
  rlim_t room = 64 << 10;
  ASSERT_LT(fs::file_size(Store()), room / 2);
  ProgramRun r = RunLimited({"sim", "--quiet", "--max-game-seconds", "300", "--data-dir", Data().string()}, room);
  EXPECT_EQ(r.status, 1) << r.out;
  size_t refusals = 0;
  for (size_t at = 0; (at = r.out.find("cannot ", at)) != std::string::npos; ++at) ++refusals;
  // One message for each run of refused writes (a checkpoint may make room for a moment),
  // not one for each of the hundreds of writes refused.
  EXPECT_LE(refusals, 10u) << r.out;
  EXPECT_NE(r.out.find("the progress could not be saved to " + Store().string()), std::string::npos) << r.out;
}

// An output that would land on the save is refused before anything is written, however its
// path reaches the store: directly, through "..", a link (dangling too) or a hard link.
TEST_F(StoreFaultTest, AnOutputOverTheSaveIsRefusedAndTheSaveStaysIntact) {
  Play(5);
  fs::create_symlink(Store(), dir.Path() / "to-store.json");
  fs::create_symlink(Store().string() + "-shm", dir.Path() / "to-index.json");
  fs::create_hard_link(Store(), dir.Path() / "same.png");
  fs::create_symlink(Store(), dir.Path() / "to-store.wav");
  std::string saved = FileBytes(Store());
  const std::string data = Data().string();
  struct Case {
    std::string option, path, victim;
  };
  const Case cases[] = {
      {"--trace", Store().string(), Store().string()},
      {"--state-out", data + "/../data/prefs.db-wal", Store().string() + "-wal"},
      {"--trace", (dir.Path() / "to-store.json").string(), Store().string()},
      {"--state-out", (dir.Path() / "to-index.json").string(), Store().string() + "-shm"},
      {"--state-out", (dir.Path() / "same.png").string(), Store().string()},
      {"--trace", data + "/analytics.jsonl", data + "/analytics.jsonl"},
      {"--screenshot", (dir.Path() / "same.png").string(), Store().string()},
      {"--record-audio", (dir.Path() / "to-store.wav").string(), Store().string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + c.path);
    bool play = c.option == "--screenshot" || c.option == "--record-audio";
    std::string command = play ? "play" : "sim --quiet --max-game-seconds 1";
    ProgramRun r = test::RunIslet(command + " --data-dir " + data + " " + c.option + " " + c.path, "", true);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_EQ(Lines(r.out), 1u) << r.out;
    EXPECT_NE(r.out.find(c.option + " " + c.path), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.victim), std::string::npos) << r.out;
    EXPECT_EQ(FileBytes(Store()), saved);
  }
  EXPECT_FALSE(fs::exists(Store().string() + "-shm"));
  // A sweep's output folder may not be (or hold) the player's data folder either.
  fs::create_directory(dir.Path() / "xdg");
  fs::create_directory_symlink(Data(), dir.Path() / "xdg" / "islet");
  for (const std::string& out : {data, data + "/prefs.db-wal", dir.Path().string()}) {
    ProgramRun r = test::RunCommand("XDG_DATA_HOME=" + (dir.Path() / "xdg").string() + " /usr/bin/python3 -B " +
                                    std::string(ISLET_TESTS_DIR) + "/../tools/sweep/sweep.py --islet " ISLET_BINARY
                                    " --seeds 1-1 " + out + " 2>&1");
    EXPECT_EQ(r.status, 2) << out << "\n" << r.out;
    EXPECT_NE(r.out.find("the game's save"), std::string::npos) << r.out;
  }
  EXPECT_EQ(FileBytes(Store()), saved);
}

// Numbers in the store beyond what the game can hold (an edited or damaged save) are read as
// the nearest value it can, each with one warning naming its key; the game plays on.
TEST_F(StoreFaultTest, StoredNumbersOutOfRangeAreClampedWithAWarningEach) {
  Play(60);
  std::vector<std::string> keys;
  {
    PrefsStore store;
    ASSERT_EQ(store.Open(Store()), PrefsOpenResult::Opened);
    for (auto& [key, value] : store.Snapshot()) {
      bool count = key.find("WarehouseCount") != std::string::npos;
      bool level = key.starts_with("Task_") && key.ends_with("_Level");
      if (!count && !level) continue;
      store.Set(key, int32_t{level ? INT32_MAX : INT32_MIN});
      keys.push_back(key);
    }
    const std::pair<const char*, PrefsValue> scalars[] = {
        {"Gold", int32_t{INT32_MAX}}, {"Grade", int32_t{INT32_MAX}},     {"LEVEL", int32_t{-7}},
        {"LogLevel", int32_t{INT32_MIN}}, {"CurSelectWorld", int32_t{-3}},
        {"TaskMgr_World0_CreateProgress", int32_t{INT32_MAX}},
        {"OfflineDate", std::string("-9223372036854775808")},
    };
    for (auto& [key, value] : scalars) {
      store.Set(key, value);
      keys.push_back(key);
    }
  }
  ASSERT_GE(keys.size(), 9u);
  ProgramRun r =
      test::RunIslet("sim --quiet --log warnings --max-game-seconds 5 --data-dir " + Data().string(), "", true);
  EXPECT_EQ(r.status, 0) << r.out;
  for (const std::string& key : keys) {
    std::string warning = "LocalSave: " + key + " holds ";
    size_t first = r.out.find(warning);
    EXPECT_NE(first, std::string::npos) << key << "\n" << r.out;
    EXPECT_EQ(r.out.find(warning, first + 1), std::string::npos) << "warned twice: " << key;
  }
}

// An output cut short (no room, a device that refuses writes) is exit 1, and no partial file is
// left to be taken for a whole one.
TEST_F(StoreFaultTest, OutputsThatCannotBeWrittenCompletelyAreExitOneAndLeaveNothing) {
  fs::path trace = dir.Path() / "t.jsonl";
  ProgramRun r = RunLimited({"sim", "--quiet", "--max-game-seconds", "300", "--trace-every", "0.01", "--trace",
                             trace.string(), "--data-dir", Data().string()},
                            4 << 20);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("the trace could not be written completely"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(trace));
  fs::path recording = dir.Path() / "r.wav";
  r = RunLimited({"play", "--record-audio", recording.string(), "--frames", "60"}, 128 << 10);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("cannot write the recording"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(recording));
  fs::create_symlink("/dev/full", dir.Path() / "full.png");
  fs::create_symlink("/dev/full", dir.Path() / "full.json");
  const std::pair<std::string, std::string> refused[] = {
      {"play --screenshot " + (dir.Path() / "full.png").string(), "cannot write the screenshot"},
      {"sim --quiet --max-game-seconds 1 --trace " + (dir.Path() / "full.json").string(), "the trace could not"},
      {"sim --quiet --max-game-seconds 1 --state-out " + (dir.Path() / "full.json").string(), "cannot write"},
  };
  for (auto& [args, says] : refused) {
    ProgramRun run = test::RunIslet(args, "timeout 120", true);
    EXPECT_EQ(run.status, 1) << args << "\n" << run.out;
    EXPECT_NE(run.out.find(says), std::string::npos) << args << "\n" << run.out;
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Ctrl-C and a polite kill end a simulation as its own end does: the progress saved, the
// summary printed, the state dump written, and 128 + the signal as the status.
TEST_F(StoreFaultTest, AnInterruptedSimulationSavesReportsAndDumps) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    fs::path log = dir.Path() / "sim.log", dump = dir.Path() / "state.json";
    fs::remove(dump);
    pid_t sim = StartIslet({"sim", "--quiet", "--max-game-seconds", "1e8", "--state-out", dump.string(),
                            "--data-dir", Data().string()},
                           log);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(Store()); }, 20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(sim, signal);
    EXPECT_EQ(ExitOf(sim), 128 + signal) << FileBytes(log);
    EXPECT_NE(FileBytes(log).find("sim: "), std::string::npos) << FileBytes(log);
    EXPECT_NE(FileBytes(dump).find("\"store\""), std::string::npos);
    ProgramRun state = test::RunIslet("state --data-dir " + Data().string());
    EXPECT_EQ(state.status, 0);
    EXPECT_NE(state.out.find("OfflineDate"), std::string::npos) << state.out;
  }
}

// A link to nowhere, as the data folder or as the store, is reported and its target is not made;
// an empty store file is set aside and said, not taken silently for a new game.
TEST_F(StoreFaultTest, DanglingLinksAndAnEmptyStoreAreSaid) {
  fs::path nowhere = dir.Path() / "nowhere";
  fs::create_symlink(nowhere, dir.Path() / "link");
  ProgramRun r = test::RunIslet("sim --quiet --max-game-seconds 1 --data-dir " + (dir.Path() / "link").string(), "", true);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("which does not exist"), std::string::npos) << r.out;
  fs::create_directories(Data());
  fs::create_symlink(nowhere, Store());
  r = test::RunIslet("sim --quiet --max-game-seconds 1 --data-dir " + Data().string(), "", true);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find(Store().string() + " is a link to " + nowhere.string() + ", which does not exist"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(fs::exists(nowhere));

  fs::remove(Store());
  std::ofstream(Store()).close();
  r = test::RunIslet("sim --quiet --max-game-seconds 1 --data-dir " + Data().string(), "", true);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("the file is empty"), std::string::npos) << r.out;
  bool kept = false;
  for (auto& e : fs::directory_iterator(Data()))
    kept |= e.path().filename().string().starts_with("prefs.db.unreadable-") && fs::file_size(e.path()) == 0;
  EXPECT_TRUE(kept);
}

// The analytics log is kept to a size: past it, the file becomes its older part and starts again.
TEST_F(StoreFaultTest, TheAnalyticsLogRotatesAtItsSize) {
  fs::create_directories(Data());
  const fs::path log = Data() / "analytics.jsonl";
  std::ofstream(log) << std::string(1 << 20, 'x') << "\n";
  Play(900);
  ASSERT_TRUE(fs::exists(log.string() + ".1"));
  EXPECT_GE(fs::file_size(log.string() + ".1"), 1u << 20);
  EXPECT_TRUE(!fs::exists(log) || fs::file_size(log) < (1u << 20));
}

TEST_F(StoreFaultTest, StateOutThatCannotBeWrittenIsExitOne) {
  ProgramRun r = test::RunIslet("sim --quiet --max-game-seconds 1 --state-out " +
                                    (dir.Path() / "missing" / "s.json").string(),
                                "", true);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("cannot write " + (dir.Path() / "missing" / "s.json").string()), std::string::npos);
}

// Reading the store changes nothing on disk: no log or index file appears beside it.
TEST_F(StoreFaultTest, StateCreatesNothingBesideTheStore) {
  Play(5);
  std::vector<fs::path> before;
  for (auto& e : fs::directory_iterator(Data())) before.push_back(e.path());
  std::string saved = FileBytes(Store());
  ProgramRun r = test::RunIslet("state --data-dir " + Data().string());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Task_101_World0_TaskState"), std::string::npos);
  std::vector<fs::path> after;
  for (auto& e : fs::directory_iterator(Data())) after.push_back(e.path());
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
  EXPECT_EQ(FileBytes(Store()), saved);
}

}  // namespace
}  // namespace islet::app

/*
 * Checks a preferences store that holds typed values in memory and commits them to an SQLite file,
 * mostly by opening the file again and comparing what comes back. Crashes are staged in a forked
 * child that kills itself with SIGKILL, after which the parent opens the same file and finds only
 * what had reached it. Other tests damage the file or its write-ahead log, limit the file size or
 * open the store twice, then look at the result code, the messages and the files left in the
 * directory. A store must be closed or its process dead before another can open the file, which is
 * why many stores sit in a scope of their own.
 */
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <functional>

#include "app/TempDir.h"
#include "engine/core/Log.h"
#include "support/IsletProgram.h"

namespace islet {
namespace {

namespace fs = std::filesystem;

using test::WriteBytes;

// Runs `body` in a child process; the child's exit code (or 128 + signal) comes back.
int InChild(const std::function<int()>& body) {
  // The child works on a copy of the parent's memory, so nothing it changes there comes back,
  // failed expectations included. Bodies therefore return a different code for each failure.
  pid_t pid = fork();
  // _exit ends the child here, without running the exit handlers or flushing the stdio buffers it
  // copied from the parent, and without going on into the remaining tests.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by SIGKILL (9) yields 128 + 9 = 137, which none of the codes returned by the
  // bodies can equal.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// SQLite's -wal and -shm companions are left out, so one store moved aside counts as one entry.
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(std::string(PrefsStore::kFileName) + ".unreadable-") &&
        !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm"))
      out.push_back(e.path());
  return out;
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  // Many tests provoke errors on purpose. LogCapture still receives them with the console off.
  void SetUp() override { Log::SetConsoleEnabled(false); }
  fs::path File() const { return dir.Path() / PrefsStore::kFileName; }
  app::TempDir dir;
};

TEST_F(PrefsStoreTest, ValuesOfEveryKindSurviveAReopen) {
  // Values that are easily lost on the way: the ends of the int32 range, a float with no exact
  // binary form, quotes and text beyond ASCII, and an empty string that must not read as missing.
  // The string with a NUL is given its length of 3, since it would otherwise end after the a.
  const std::vector<std::pair<std::string, PrefsValue>> cases = {
      {"int", int32_t{42}},
      {"intMin", INT32_MIN},
      {"intMax", INT32_MAX},
      {"float", 0.3f},
      {"floatNegative", -1.5e-30f},
      {"string", std::string("任务完成! \"quoted\"")},
      {"nul", std::string("a\0b", 3)},
      {"empty", std::string()},
  };
  {
    PrefsStore s;
    EXPECT_EQ(s.Open(File()), PrefsOpenResult::Created);
    for (auto& [k, v] : cases) EXPECT_TRUE(s.Set(k, v)) << k;
    EXPECT_TRUE(s.Set("kindChanges", 7));
    // The second Set has to replace the kind along with the value, not add another entry.
    EXPECT_TRUE(s.Set("kindChanges", std::string("seven")));
    EXPECT_TRUE(s.Set("gone", 1));
    EXPECT_TRUE(s.Delete("gone"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(s.Delete("neverThere"));
  }
  PrefsStore s;
  EXPECT_EQ(s.Open(File()), PrefsOpenResult::Opened);
  for (auto& [k, v] : cases) {
    ASSERT_NE(s.Find(k), nullptr) << k;
    EXPECT_EQ(*s.Find(k), v) << k;
  }
  EXPECT_EQ(*s.Find("kindChanges"), PrefsValue(std::string("seven")));
  EXPECT_FALSE(s.HasKey("gone"));
  // The 8 cases and kindChanges make 9; deleted keys leave no entry behind.
  EXPECT_EQ(s.Size(), cases.size() + 1);
}

TEST_F(PrefsStoreTest, NanFloatReadsBackAsNan) {
  {
    PrefsStore s;
    s.Open(File());
    // NaN is unequal to itself, so the equality check used for the other values cannot cover it.
    // SQLite also turns a NaN bound as a REAL into NULL, so it does not come back as NaN by
    // itself.
    s.Set("nan", std::nanf(""));
  }
  PrefsStore s;
  s.Open(File());
  ASSERT_NE(s.Find("nan"), nullptr);
  EXPECT_TRUE(std::isnan(std::get<float>(*s.Find("nan"))));
}

TEST_F(PrefsStoreTest, DeleteAllIsPersisted) {
  {
    PrefsStore s;
    s.Open(File());
    s.Set("a", 1);
    s.Set("b", std::string("x"));
    EXPECT_TRUE(s.DeleteAll());
    EXPECT_EQ(s.Size(), 0u);
    // A write after the wipe must not be swept away with the older keys: it is the one entry found
    // on reopening.
    s.Set("after", 2);
  }
  PrefsStore s;
  s.Open(File());
  EXPECT_EQ(s.Size(), 1u);
  EXPECT_TRUE(s.HasKey("after"));
}

// A scratch store that does not wait for the disk still loses nothing committed to a kill: a
// new store (its switch to the log made without syncs) and one reopened so.
TEST_F(PrefsStoreTest, StoreWithoutSyncsKeepsWhatWasCommittedThroughAKill) {
  // Round 0 creates the store and is killed; round 1 opens what that left, so it must recover the
  // first round's commits before adding its own.
  for (int round = 0; round < 2; ++round) {
    int status = InChild([&] {
      // The setting is static, so making it in the child keeps it from reaching the other tests.
      PrefsStore::SetSyncToDisk(false);
      PrefsStore s;
      if (s.Open(File()) != (round == 0 ? PrefsOpenResult::Created : PrefsOpenResult::Opened)) return 1;
      if (!s.Set("round" + std::to_string(round), round)) return 2;
      {
        // The batch commits when it goes out of scope, so its block has to end before the kill.
        PrefsStore::Batch batch(s);
        s.Set("batched" + std::to_string(round), std::string("both"));
        s.Set("also" + std::to_string(round), 1.5f);
      }
      // SIGKILL cannot be caught, so no destructor runs and the store is not closed. Data already
      // handed to the kernel outlives the process even without a sync.
      raise(SIGKILL);
      return 3;
    });
    ASSERT_EQ(status, 128 + SIGKILL) << round;
  }
  PrefsStore s;
  ASSERT_EQ(s.Open(File()), PrefsOpenResult::Opened);
  // Find gives null for a missing key. Copying into an optional makes that a failed comparison
  // instead of a crash.
  auto at = [&](const std::string& key) {
    const PrefsValue* v = s.Find(key);
    return v ? std::optional<PrefsValue>(*v) : std::nullopt;
  };
  for (std::string r : {"0", "1"}) {
    EXPECT_EQ(at("round" + r), PrefsValue(std::stoi(r)));
    EXPECT_EQ(at("batched" + r), PrefsValue(std::string("both")));
    EXPECT_EQ(at("also" + r), PrefsValue(1.5f));
  }
}

// Files that are not a store: garbage, a store cut short, and another program's database.
TEST_F(PrefsStoreTest, UnreadableFileIsMovedAsideKeptAndReplaced) {
  std::string realStore;
  {
    PrefsStore s;
    s.Open(File());
    for (int i = 0; i < 300; ++i) s.Set("key" + std::to_string(i), std::string(200, 'v'));
  }
  // Read after the store has closed, when SQLite has folded its log into the main file. The 300
  // values of 200 bytes take at least 60000 bytes, so cutting the file in half loses real data.
  realStore = test::FileBytes(File());
  ASSERT_GT(realStore.size(), 8192u);

  std::string foreign;
  {
    fs::path other = dir.Path() / "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(other.c_str(), &db);
    // This is a sound SQLite database, so it opens without error and can be told apart only by
    // what it contains.
    sqlite3_exec(db, "CREATE TABLE notes(id INTEGER, text TEXT); INSERT INTO notes VALUES(1, 'hi');", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    foreign = test::FileBytes(other);
    fs::remove(other);
  }

  const std::vector<std::pair<const char*, std::string>> cases = {
      {"garbage", std::string(5000, '\x5a')},
      {"truncated", realStore.substr(0, realStore.size() / 2)},
      {"another program's database", foreign},
  };
  for (auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // Copies from the case before are removed, so the single file expected below belongs to this
    // one.
    for (auto& p : MovedAside(dir.Path())) fs::remove(p);
    WriteBytes(File(), bytes);
    LogCapture log;
    {
      PrefsStore s;
      EXPECT_EQ(s.Open(File()), PrefsOpenResult::Replaced);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a readable store"));
      EXPECT_EQ(s.Size(), 0u);
      EXPECT_TRUE(s.Set("fresh", 1));
    }
    auto aside = MovedAside(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::FileBytes(aside[0]), bytes);
    // Opened, and not Replaced again, shows that the new file is itself a readable store.
    PrefsStore s;
    EXPECT_EQ(s.Open(File()), PrefsOpenResult::Opened);
    EXPECT_TRUE(s.HasKey("fresh"));
  }
}

TEST_F(PrefsStoreTest, ReadOnlyOpenNeverChangesOrMovesAnything) {
  PrefsStore s;
  EXPECT_EQ(s.Open(File(), PrefsOpenMode::ReadOnly), PrefsOpenResult::Missing);
  EXPECT_FALSE(fs::exists(File()));

  WriteBytes(File(), "not a database at all, just some text that is long enough to look like a header");
  LogCapture log;
  // A normal open would move such a file aside and start afresh; a read-only one reports it and
  // leaves it in place.
  EXPECT_EQ(s.Open(File(), PrefsOpenMode::ReadOnly), PrefsOpenResult::Unreadable);
  EXPECT_TRUE(MovedAside(dir.Path()).empty());
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PrefsStoreTest, StoreThatIsNotOpenKeepsValuesButReportsEveryWriteAsFailed) {
  PrefsStore s;
  LogCapture log;
  // False means that the value is not on disk, not that it was dropped: it can be found at once
  // and waits among the pending writes.
  EXPECT_FALSE(s.Set("k", 3));
  EXPECT_EQ(*s.Find("k"), PrefsValue(3));
  EXPECT_EQ(s.PendingCount(), 1u);
  EXPECT_FALSE(s.Flush());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write k"));
}

// The disk refuses writes (the file size limit stands in for a full disk): the write reports
// failure and stays in memory; once the disk takes writes again, the next write and Flush
// bring everything to disk.
TEST_F(PrefsStoreTest, RefusedWritesAreReportedKeptAndRetried) {
  int rc = InChild([&]() -> int {
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    PrefsStore s;
    if (s.Open(File()) != PrefsOpenResult::Created || !s.Set("small", 1)) return 10;
    rlimit full{};
    getrlimit(RLIMIT_FSIZE, &full);
    rlimit tight = full;
    // The limit is the log's present length, so a write that would make it longer is refused. Only
    // the soft limit is lowered, which lets the process raise it again.
    tight.rlim_cur = static_cast<rlim_t>(fs::file_size(File().string() + "-wal"));
    setrlimit(RLIMIT_FSIZE, &tight);
    LogCapture log;
    if (s.Set("big", std::string(100000, 'b'))) return 11;
    if (!log.Contains(LogLevel::Error, "cannot write big")) return 12;
    if (s.Set("big2", std::string(100000, 'c'))) return 13;
    if (s.PendingCount() != 2 || !s.HasKey("big")) return 14;
    setrlimit(RLIMIT_FSIZE, &full);
    // This write takes the two waiting values along, so the pending count falls from 2 to 0.
    if (!s.Set("after", 2) || s.PendingCount() != 0) return 15;
    setrlimit(RLIMIT_FSIZE, &tight);
    if (s.Set("late", std::string(100000, 'd'))) return 16;
    setrlimit(RLIMIT_FSIZE, &full);
    // No further Set follows here, so Flush alone has to write the waiting value.
    if (!s.Flush() || s.PendingCount() != 0) return 17;
    // Dying without a close shows that the values were on disk already and were not saved by the
    // store's shutdown.
    raise(SIGKILL);
    return 18;
  });
  ASSERT_EQ(rc, 128 + SIGKILL);
  PrefsStore s;
  ASSERT_EQ(s.Open(File()), PrefsOpenResult::Opened);
  for (const char* k : {"small", "big", "big2", "after", "late"}) EXPECT_TRUE(s.HasKey(k)) << k;
  EXPECT_EQ(std::get<std::string>(*s.Find("big")).size(), 100000u);
}

// A log whose frames fail their checksum would be dropped by SQLite without a word: it is
// reported and kept beside the store.
TEST_F(PrefsStoreTest, ALogThatDoesNotMatchItsStoreIsReportedAndKept) {
  ASSERT_EQ(InChild([&]() -> int {
              PrefsStore s;
              if (s.Open(File()) != PrefsOpenResult::Created) return 10;
              for (int i = 0; i < 20; ++i) s.Set("k" + std::to_string(i), i);
              raise(SIGKILL);  // the log keeps the changes
              return 11;
            }),
            128 + SIGKILL);
  std::string log = test::FileBytes(File().string() + "-wal");
  ASSERT_GT(log.size(), 32u + 24u + 200u);
  // A 32-byte log header and a 24-byte frame header come first, so index 156 is byte 100 of the
  // page. Both headers stay intact, and only the checksum gives the change away.
  log[32 + 24 + 100] ^= 0x10;  // one flipped byte in the first frame's page
  WriteBytes(File().string() + "-wal", log);
  LogCapture capture;
  PrefsStore s;
  s.Open(File());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "does not match it (frame 1 of ")) << capture.Count(LogLevel::Error);
  bool kept = false;
  for (auto& e : fs::directory_iterator(dir.Path()))
    kept |= e.path().filename().string().starts_with(std::string(PrefsStore::kFileName) + "-wal.unmatched-") &&
            test::FileBytes(e.path()) == log;
  EXPECT_TRUE(kept);
}

// Two stores on one file, even with the lock file beside it gone, and a FIFO in its place.
TEST_F(PrefsStoreTest, OneStoreAtATimeWhateverIsBesideIt) {
  PrefsStore first;
  ASSERT_EQ(first.Open(File()), PrefsOpenResult::Created);
  // A lock file made anew at this path would be a different file, so a lock held on the old one
  // would not stop a second store. The refusal must not depend on it.
  fs::remove(File().string() + ".lock");
  PrefsStore second;
  EXPECT_EQ(second.Open(File()), PrefsOpenResult::Busy);
  EXPECT_EQ(second.Open(File(), PrefsOpenMode::ReadOnly), PrefsOpenResult::Busy);
  first.Close();
  // Opening a FIFO can block until its other end is opened, so the lock path cannot simply be
  // opened. Read-only access still works beside it, while a writing open refuses and says why.
  ASSERT_EQ(mkfifo((File().string() + ".lock").c_str(), 0644), 0);
  EXPECT_EQ(second.Open(File(), PrefsOpenMode::ReadOnly), PrefsOpenResult::Opened);
  second.Close();
  EXPECT_EQ(second.Open(File()), PrefsOpenResult::Unreadable);
  EXPECT_NE(second.LastError().find("is not a regular file"), std::string::npos) << second.LastError();
}

TEST_F(PrefsStoreTest, BatchLandsWholeOrNotAtAll) {
  int rc = InChild([&]() -> int {
    PrefsStore s;
    s.Open(File());
    {
      PrefsStore::Batch batch(s);
      s.Set("committed.level", 2);
      s.Set("committed.state", std::string("None"));
    }
    // This batch is still open when the process dies. Its first write must not appear alone, as a
    // level without its state would be half a change.
    PrefsStore::Batch batch(s);
    s.Set("torn.level", 3);
    raise(SIGKILL);  // before the second write of the batch
    s.Set("torn.state", std::string("None"));
    return 0;
  });
  ASSERT_EQ(rc, 128 + SIGKILL);
  PrefsStore s;
  s.Open(File());
  EXPECT_TRUE(s.HasKey("committed.level"));
  EXPECT_TRUE(s.HasKey("committed.state"));
  EXPECT_FALSE(s.HasKey("torn.level"));
}

// The browser copies the store out after each commit: one notice per write outside a batch,
// one per batch however many writes it holds.
TEST_F(PrefsStoreTest, CommitListenerHearsEachWriteAndEachBatchOnce) {
  int commits = 0;
  PrefsStore::SetCommitListener([&] { ++commits; });
  PrefsStore s;
  ASSERT_EQ(s.Open(File()), PrefsOpenResult::Created);
  // Creating the store may commit more than once, so later counts are taken relative to this one.
  int afterOpen = commits;
  EXPECT_GE(afterOpen, 1);  // the new store's table
  s.Set("a", 1);
  EXPECT_EQ(commits, afterOpen + 1);
  {
    PrefsStore::Batch batch(s);
    s.Set("b", 2);
    s.Set("c", std::string("three"));
    s.Delete("a");
    // The three changes are still uncommitted inside the batch, so the count has not moved.
    EXPECT_EQ(commits, afterOpen + 1);
  }
  EXPECT_EQ(commits, afterOpen + 2);
  // The listener is static and refers to a local variable, so it has to be cleared before the test
  // returns. The reopening and the write below must leave the count as it was.
  PrefsStore::SetCommitListener(nullptr);
  s.Close();
  ASSERT_EQ(s.Open(File()), PrefsOpenResult::Opened);
  s.Set("d", 4);
  EXPECT_EQ(commits, afterOpen + 2);
}

}  // namespace
}  // namespace islet

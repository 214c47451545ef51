// Preferences store writes: the game's write-through SetInt against a bare prepared SQLite
// upsert on the same kind of database (WAL, synchronous NORMAL, same table), and cached reads;
// and what keeping a whole game durable costs: the disk syncs (fdatasync and fsync, counted by
// strace) of an autoplayed game from a fresh store to the boat, and the time spent in them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "game/model/store/LocalSave.h"

using namespace islet;

namespace {

// Keys shaped like the game's, cycled so that each write updates an existing row.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  // Gives Task_100_World0_Level up to Task_163_World0_Level, 64 distinct keys.
  for (int i = 0; i < 64; ++i) keys.push_back("Task_" + std::to_string(100 + i) + "_World0_Level");
  return keys;
}

void LocalSaveSetInt(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  app::TempDir dir;
  LocalSave::Open(dir.Path());
  // Built before the timed loop, so that putting the key strings together is not measured.
  auto keys = Keys();
  size_t i = 0;
  int v = 0;
  for (auto _ : state) {
    // The value grows with each call, so a key never gets the number it already holds.
    benchmark::DoNotOptimize(LocalSave::SetInt(keys[i], ++v));
    i = (i + 1) % keys.size();
  }
  // Closed while `dir` is still in scope: the directory object outlives the open store.
  LocalSave::Close();
  SingletonRegistry::Get().Reset();
}
BENCHMARK(LocalSaveSetInt);

void RawSqliteUpsert(benchmark::State& state) {
  app::TempDir dir;
  sqlite3* db = nullptr;
  sqlite3_open((dir.Path() / "raw.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; CREATE TABLE prefs(key TEXT PRIMARY KEY "
               "NOT NULL, kind TEXT NOT NULL, i INTEGER, f REAL, s TEXT) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v3(db,
                     "INSERT INTO prefs(key, kind, i, f, s) VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(key) DO UPDATE "
                     "SET kind = excluded.kind, i = excluded.i, f = excluded.f, s = excluded.s",
                     -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  auto keys = Keys();
  size_t i = 0;
  int v = 0;
  for (auto _ : state) {
    const std::string& k = keys[i];
    // SQLITE_STATIC makes SQLite keep the pointer without copying; that holds because `keys` stays
    // unchanged until after the step.
    sqlite3_bind_text(st, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(st, 3, ++v);
    benchmark::DoNotOptimize(sqlite3_step(st));
    // A stepped statement must be reset before it takes new bindings; otherwise the next round's
    // binds fail with SQLITE_MISUSE.
    sqlite3_reset(st);
    // Parameters 4 and 5 are never bound, so f and s are written as NULL.
    sqlite3_clear_bindings(st);
    i = (i + 1) % keys.size();
  }
  // Finalized first, since sqlite3_close refuses with SQLITE_BUSY while a prepared statement
  // remains.
  sqlite3_finalize(st);
  sqlite3_close(db);
}
BENCHMARK(RawSqliteUpsert);

void LocalSaveGetInt(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  app::TempDir dir;
  LocalSave::Open(dir.Path());
  auto keys = Keys();
  // Writes every key once before timing, so that each timed read asks for a key that was set.
  for (auto& k : keys) LocalSave::SetInt(k, 1);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LocalSave::GetInt(keys[i]));
    i = (i + 1) % keys.size();
  }
  LocalSave::Close();
  SingletonRegistry::Get().Reset();
}
BENCHMARK(LocalSaveGetInt);

}  // namespace

namespace {

// Runs `islet ARGS --data-dir <fresh>` under `strace -c`, interrupted after `seconds` of real
// time when given (as Ctrl-C would), and reports the calls of the sync system calls and the
// seconds spent in them.
void CountSyncs(benchmark::State& state, std::vector<std::string> args, int seconds) {
  for (auto _ : state) {
    app::TempDir dir;
    std::string report = (dir.Path() / "strace.txt").string();
    std::vector<std::string> argv = {"strace", "-f", "-c", "-e", "trace=fdatasync,fsync", "-o", report};
    if (seconds > 0) argv.insert(argv.end(), {"timeout", "-s", "INT", std::to_string(seconds)});
    argv.push_back(ISLET_BINARY);
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--data-dir", (dir.Path() / "data").string()});
    pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> raw;
      for (auto& a : argv) raw.push_back(a.data());
      raw.push_back(nullptr);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execvp("strace", raw.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != 0 && !(seconds > 0 && code == 124)) {
      state.SkipWithError("strace or the game failed (scripts/setup installs strace)");
      return;
    }
    // Rows: "% time  seconds  usecs/call  calls  [errors]  syscall".
    double calls = 0, spent = 0;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
      if (line.find("sync") == std::string::npos || line.find("total") != std::string::npos) continue;
      std::istringstream row(line);
      double percent = 0, secs = 0, perCall = 0, n = 0;
      if (row >> percent >> secs >> perCall >> n) {
        calls += n;
        spent += secs;
      }
    }
    state.counters["syncs"] = calls;
    state.counters["sync_seconds"] = spent;
  }
}

// A whole autoplayed game, from a fresh store until the boat is complete, at the simulator's
// speed (under a second of real time: the checkpoint's timer hardly runs).
void WholeGameSyncs(benchmark::State& state) {
  CountSyncs(state, {"sim", "--quiet", "--until", "boat-complete"}, 0);
}
BENCHMARK(WholeGameSyncs)->Iterations(1)->Unit(benchmark::kSecond);

// Twenty seconds of the game in real time, headless, nobody playing: the syncs of the
// checkpoints while it runs.
void RealTimePlaySyncs(benchmark::State& state) { CountSyncs(state, {"play", "--headless"}, 20); }
BENCHMARK(RealTimePlaySyncs)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

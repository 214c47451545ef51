// Preferences store writes: the game's write-through SetInt against a bare prepared SQLite
// upsert on the same kind of database (WAL, synchronous NORMAL, same table), and cached reads.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "app/TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "game/store/LocalSave.h"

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

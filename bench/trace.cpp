// What the trace costs: a whole autoplayed game as `islet sim --until boat-complete` plays it,
// untraced (0) and traced at one sample a game second (1), as game seconds per wall second.
// The traced run should keep at least half the untraced speed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/SimRunner.h"
#include "app/SimTrace.h"
#include "app/TempDir.h"
#include "engine/core/Log.h"

namespace islet::app {
namespace {

void BM_TraceWholeGame(benchmark::State& state) {
  const bool traced = state.range(0) != 0;
  Log::SetConsoleEnabled(false);
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    TempDir dir;
    SimOptions o;
    o.dataDir = dir.Path();
    o.until = ParseNamedCondition("boat-complete");
    o.quiet = true;
    std::unique_ptr<SimTrace> trace;
    std::string error;
    if (traced) trace = SimTrace::Open((dir.Path() / "trace.jsonl").string(), 1.0, error);
    if (traced && !trace) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto start = std::chrono::steady_clock::now();
    SimRunner runner(o, std::move(trace));
    runner.Run();
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += runner.GameSeconds();
  }
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_TraceWholeGame)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
}  // namespace islet::app

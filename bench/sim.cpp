// Cost of the simulated game: a whole autoplayed game from a fresh store until the boat's last
// stage, reported as game seconds per wall second; one frame of the game once the autoplayer
// has grown it to four areas, with the workers it then has; the fresh game left alone (nobody
// plays); and the boot until the game state is Main. All drive the game as `islet sim` does:
// the session at the fixed step, the watcher and (unless left alone) the autoplayer each
// frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <optional>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "app/SimWatcher.h"
#include "app/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/boot/GameStateMgr.h"
#include "game/model/production/TaskMgr.h"
#include "game/boot/LevelMgr.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet::app {
namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr double kGameLimit = 7200;

// A booted game with its player; the level is loaded as the loading state does when the boot
// has not loaded it by the time the HUD is up.
class PlayedGame {
 public:
  PlayedGame() : session_(Options()), watcher_([](const std::string&) {}) {
    watcher_.Attach();
    while (GameStateMgr::Instance().CurState() != GameState::Main && session_.GameSeconds() < 10) Frame();
    if (!WorldMgr::Instance().CurWorldInfo()) LevelMgr::Instance().LoadLevel();
  }
  void Frame(bool play = true) {
    session_.Step(kStep);
    clock_.SetMs(kStartMs + std::llround(Engine::Instance().UnscaledTimeSinceStart() * 1000.0));
    watcher_.Poll();
    if (play) player_.Tick(session_.GameSeconds());
  }
  double GameSeconds() const { return session_.GameSeconds(); }
  // Plays until `done` holds or the limit; returns the game seconds played.
  double PlayUntil(const std::function<bool(WorldInfo&)>& done, double limit) {
    while (session_.GameSeconds() < limit) {
      WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
      if (world && done(*world)) break;
      Frame();
    }
    return session_.GameSeconds();
  }

 private:
  SessionOptions Options() {
    clock_.Install();  // the simulator's fixed date, so runs do not depend on today
    Log::SetConsoleEnabled(false);
    SessionOptions o;
    o.dataDir = dir_.Path();
    return o;
  }
  static constexpr int64_t kStartMs = 1767225600000;  // 2026-01-01T00:00:00Z
  struct RestoreClock {
    ~RestoreClock() { WallClock::SetSource({}); }
  } restoreClock_;  // first member: the system clock is back after the session is gone
  ManualClock clock_{kStartMs};
  TempDir dir_;
  GameSession session_;
  SimWatcher watcher_;
  Autoplayer player_;
};

bool BoatComplete(WorldInfo& world) {
  TaskInfo* boat = world.GetTaskMgr().GetTaskInfo("Boat");
  return boat && boat->IsMax();
}

// On a shared machine the wall figure drifts with the load; the processor time the game
// itself used (x_real_time_cpu) is what compares two builds run one after the other.
void BM_WholeAutoplayedGame(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    PlayedGame game;
    gameSeconds += game.PlayUntil(BoatComplete, kGameLimit);
    cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["x_real_time_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
}
BENCHMARK(BM_WholeAutoplayedGame)->Unit(benchmark::kSecond)->Iterations(3);

void BM_FrameOfTheGrownGame(benchmark::State& state) {
  PlayedGame game;
  game.PlayUntil([](WorldInfo& w) { return w.GetUnlockAreaCount() >= 4; }, kGameLimit);
  for (auto _ : state) game.Frame();
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  state.counters["workers"] = world ? static_cast<double>(world->CharacterInfoList().size()) : 0;
  state.counters["areas"] = world ? world->GetUnlockAreaCount() : 0;
}
BENCHMARK(BM_FrameOfTheGrownGame)->Unit(benchmark::kMicrosecond);

void BM_IdleGame(benchmark::State& state) {
  constexpr double kIdleSeconds = 600;
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PlayedGame game;
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    double from = game.GameSeconds();
    while (game.GameSeconds() < from + kIdleSeconds) game.Frame(false);
    gameSeconds += game.GameSeconds() - from;
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_IdleGame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BootToMain(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<PlayedGame> game;
    game.emplace();
    state.PauseTiming();
    game.reset();  // the teardown is not part of the boot
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BootToMain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace islet::app

// Window manager costs: opening and closing a masked window (the backdrop handed back and
// forth), and the game-state switch that closes every group and opens the HUD windows.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "game/boot/GameStateMgr.h"
#include "game/view/ui/WindowMgr.h"

using namespace islet;

namespace {

void OpenAndCloseMaskedWindow(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  WindowMgr& windows = WindowMgr::Instance();
  windows.GetWindow("SettingWindow");
  for (auto _ : state) {
    windows.OpenWindow("SettingWindow");
    windows.CloseWindow("SettingWindow");
    Engine::Instance().Tick(0.5f);  // lets the close animation finish and give the backdrop back
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(OpenAndCloseMaskedWindow)->Unit(benchmark::kMicrosecond);

void SwitchToMain(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  GameStateMgr::Instance().SwitchState(GameState::Main);
  LogCapture quiet;  // every switch after the first reports the same state
  for (auto _ : state) {
    GameStateMgr::Instance().SwitchState(GameState::Main);
    quiet.Clear();
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(SwitchToMain)->Unit(benchmark::kMicrosecond);

}  // namespace

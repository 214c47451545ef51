// Cost of showing the game: building the draw list of a grown island (four areas open, the
// HUD up) from the live trees, and drawing one frame of it at 450 x 800 on a virtual display
// (Xvfb, Mesa's software renderer) including the read-back that waits for it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/TempDir.h"
#include "client/desktop/DesktopWindow.h"
#include "client/scene/DrawListBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "game/framework/LocalSave.h"
#include "support/VirtualDisplay.h"

namespace islet {
namespace {

// The game booted on a store with every area unlocked, run for `seconds`.
class GrownGame {
 public:
  // With a window, its drawable size is the screen from the first frame.
  explicit GrownGame(double seconds, client::DesktopWindow* window = nullptr) {
    Log::SetConsoleEnabled(false);
    LocalSave::Open(dir_.Path());
    for (int i = 1; i < 4; ++i) LocalSave::SetBool("Area_" + std::to_string(i) + "_World0_Unlock", true);
    SingletonRegistry::Get().Reset();
    LocalSave::Close();
    session_ = std::make_unique<app::GameSession>(app::SessionOptions{1, dir_.Path()});
    if (window) window->ApplyScreenSize();
    for (double t = 0; t < seconds; t += 1.0 / 30) session_->Step(1.0f / 30);
  }

 private:
  app::TempDir dir_;
  std::unique_ptr<app::GameSession> session_;
};

void BM_BuildDrawList(benchmark::State& state) {
  GrownGame game(10);
  client::DrawListBuilder builder;
  client::DrawList list;
  for (auto _ : state) {
    builder.Build(list, 10);
    benchmark::DoNotOptimize(list.ui.data());
  }
  state.counters["world"] = static_cast<double>(list.opaque.size() + list.translucent.size());
  state.counters["ui"] = static_cast<double>(list.ui.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame(benchmark::State& state) {
  test::VirtualDisplay display;
  if (display.Name().empty()) {
    state.SkipWithError("Xvfb could not start");
    return;
  }
  setenv("DISPLAY", display.Name().c_str(), 1);
  client::DesktopWindow::Failure failure;
  std::string error;
  auto window = client::DesktopWindow::Open({450, 800, true}, failure, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    GrownGame game(10, window.get());
    for (auto _ : state) {
      window->Render();
      // Reading a pixel waits until the frame is really drawn.
      benchmark::DoNotOptimize(window->Renderer().ReadPixels(1, 1).data());
    }
  }
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace islet

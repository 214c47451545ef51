// Cost of showing the game: building the draw list of a grown island (four areas open, the
// HUD up) from the live trees, and drawing one frame of it at 450 x 800 on a virtual display
// (Xvfb, Mesa's software renderer) including the read-back that waits for it.
// ISLET_CONTENT_DIR points both at another content tree (one with the models, say).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/TempDir.h"
#include "client/desktop/DesktopWindow.h"
#include "client/scene/DrawListBuilder.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "app/Autoplayer.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "support/VirtualDisplay.h"

namespace islet {
namespace {

// The game played by the autoplayer until four areas are open (or an hour of game time), then
// a few seconds more with nobody playing, so the HUD is up and the windows are closed.
class GrownGame {
 public:
  // With a window, its drawable size is the screen from the first frame.
  explicit GrownGame(client::DesktopWindow* window = nullptr) {
    Log::SetConsoleEnabled(false);
    if (const char* content = std::getenv("ISLET_CONTENT_DIR"); content && *content) ContentRoot::Set(content);
    session_ = std::make_unique<app::GameSession>(app::SessionOptions{1, dir_.Path()});
    if (window) window->ApplyScreenSize();
    app::Autoplayer player;
    player.Reset();
    while (session_->GameSeconds() < 3600 && Areas() < 4) {
      session_->Step(kStep);
      player.Tick(session_->GameSeconds());
    }
    for (int i = 0; i < 150; ++i) session_->Step(kStep);
  }
  static int Areas() {
    WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
    return world ? world->GetUnlockAreaCount() : 0;
  }

 private:
  static constexpr float kStep = 1.0f / 30;
  app::TempDir dir_;
  std::unique_ptr<app::GameSession> session_;
};

void BM_BuildDrawList(benchmark::State& state) {
  GrownGame game;
  client::DrawListBuilder builder;
  client::DrawList list;
  for (auto _ : state) {
    builder.Build(list, 10);
    benchmark::DoNotOptimize(list.ui.data());
  }
  state.counters["world"] = static_cast<double>(list.opaque.size() + list.translucent.size());
  state.counters["ui"] = static_cast<double>(list.ui.size());
  state.counters["areas"] = GrownGame::Areas();
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The display, the window and the grown game, made once: the window system stays connected to
// its display for the life of the process, and the benchmark body runs more than once.
struct Screen {
  test::VirtualDisplay display;
  std::unique_ptr<client::DesktopWindow> window;
  std::unique_ptr<GrownGame> game;
  std::string error;

  Screen() {
    if (display.Name().empty()) {
      error = "Xvfb could not start";
      return;
    }
    setenv("DISPLAY", display.Name().c_str(), 1);
    client::DesktopWindow::Failure failure;
    window = client::DesktopWindow::Open({450, 800, true}, failure, error);
    if (window) game = std::make_unique<GrownGame>(window.get());
  }
};

void BM_DrawFrame(benchmark::State& state) {
  static Screen screen;
  if (!screen.game) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  for (auto _ : state) {
    screen.window->Render();
    // Reading a pixel waits until the frame is really drawn.
    benchmark::DoNotOptimize(screen.window->Renderer().ReadPixels(1, 1).data());
  }
  // Asked only where the renderer counts them, so that this file still builds against older
  // trees (scripts/bench-against).
  auto worldDrawCalls = [](auto& renderer) -> double {
    if constexpr (requires { renderer.WorldDrawCalls(); })
      return renderer.WorldDrawCalls();
    else
      return -1;
  };
  state.counters["draw_calls"] = worldDrawCalls(screen.window->Renderer());
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace islet

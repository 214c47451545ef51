// The game in a browser page. The page's files: content/ preloaded at /content, the store's
// folder on IndexedDB at /data. Frames come from the browser's animation frames and run the
// game at its fixed step, as many steps as the elapsed time holds; the page's visibility is
// the game's focus. The page's body shows the game state (data-state) once the game runs.
//
// Query options of the page: seed=N (default 1), autoplay=1 (the simulator's autoplayer plays),
// speed=N (N game seconds for each real second, for tests; default 1).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "app/SimState.h"
#include "client/web/WebStorage.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Engine.h"
#include "game/framework/GameStateMgr.h"

namespace islet::web {
namespace {

constexpr double kStep = 1.0 / 30.0;
// After a long stall (a hidden tab) the game does not race to catch up.
constexpr double kMaxCatchUp = 0.25;

struct Page {
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<app::Autoplayer> autoplayer;
  double speed = 1;
  double lastMs = 0;
  double pending = 0;
  GameState shown = GameState::None;
};

Page& ThePage() {
  static Page p;
  return p;
}

double QueryNumber(const char* name, double fallback) {
  return EM_ASM_DOUBLE(
      {
        var v = new URLSearchParams(location.search).get(UTF8ToString($0));
        return v === null || isNaN(Number(v)) ? $1 : Number(v);
      },
      name, fallback);
}

void Frame() {
  Page& p = ThePage();
  double now = emscripten_get_now();
  p.pending += std::min((now - p.lastMs) / 1000.0, kMaxCatchUp) * p.speed;
  p.lastMs = now;
  while (p.pending >= kStep) {
    p.session->Step(static_cast<float>(kStep));
    if (p.autoplayer) p.autoplayer->Tick(p.session->GameSeconds());
    p.pending -= kStep;
  }
  WebStorage::SyncIfRequested();
  GameState state = GameStateMgr::Instance().CurState();
  if (state != p.shown) {
    p.shown = state;
    EM_ASM({ document.body.dataset.state = UTF8ToString($0); }, EnumName(state).c_str());
  }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  // The game saves on losing focus; the copy out follows at once, as the page may not return.
  Engine::Instance().NotifyFocus(!e->hidden);
  WebStorage::SyncIfRequested();
  return EM_FALSE;
}

void Start() {
  Page& p = ThePage();
  app::SessionOptions o;
  o.seed = static_cast<uint32_t>(QueryNumber("seed", 1));
  o.dataDir = "/data";
  p.session = std::make_unique<app::GameSession>(o);
  if (QueryNumber("autoplay", 0) != 0) p.autoplayer = std::make_unique<app::Autoplayer>();
  p.speed = std::max(0.0, QueryNumber("speed", 1));
  p.lastMs = emscripten_get_now();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_main_loop(Frame, 0, EM_FALSE);
}

}  // namespace
}  // namespace islet::web

// The state dump (as `islet sim --state-out` writes it) for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* islet_web_state() {
  static std::string text;
  auto& p = islet::web::ThePage();
  islet::app::SimRunInfo info;
  info.gameSeconds = p.session ? p.session->GameSeconds() : 0;
  info.frames = p.session ? p.session->Frames() : 0;
  text = islet::app::BuildStateDump(info).dump();
  return text.c_str();
}

int main() {
  islet::ContentRoot::Set("/content");
  islet::web::WebStorage::Mount("/data", islet::web::Start);
  return 0;
}

// The game in a browser page. The page's files: content/ preloaded at /content, the font at
// /font, the store's folder on IndexedDB at /data. Frames come from the browser's animation
// frames and run the game at its fixed step, as many steps as the elapsed time holds, then
// draw with WebGL into the canvas, whose pixels follow its size on the page. Mouse and
// fingers on the canvas are the engine's touches (several fingers pinch, so does the wheel);
// the page's visibility is the game's focus, and a page that goes away loses it. The page's body shows the game state
// (data-state).
//
// Query options of the page: seed=N (default 1), autoplay=1 (the simulator's autoplayer plays),
// speed=N (N game seconds for each real second, for tests, still at most kMaxStepsPerFrame
// steps a frame; default 1).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "app/SimState.h"
#include "client/audio/OpenAlOutput.h"
#include "client/gl/FontFile.h"
#include "client/gl/GlRenderer.h"
#include "client/scene/DrawListBuilder.h"
#include "client/scene/FixedStepClock.h"
#include "client/scene/ModelLibrary.h"
#include "client/scene/WheelPinch.h"
#include "client/web/WebStorage.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/UiStrings.h"
#include "game/boot/GameStateMgr.h"
#include "game/view/ui/BaseWindow.h"
#include "game/view/ui/WindowMgr.h"

namespace islet::web {
namespace {

constexpr double kStep = 1.0 / 30.0;
// After a long stall (a hidden tab) the game runs this many steps and drops the rest.
constexpr int kMaxStepsPerFrame = 4;
constexpr const char* kCanvas = "#canvas";

struct Page {
  std::unique_ptr<client::CurrentOutput> audio;  // sound starts at the first touch or click
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<app::Autoplayer> autoplayer;
  std::unique_ptr<client::GlRenderer> renderer;
  UiStrings strings;
  client::DrawListBuilder builder;
  client::DrawList list;
  client::FixedStepClock clock{kStep, kMaxStepsPerFrame};
  client::WheelPinch pinch;
  double speed = 1;
  double lastMs = 0;
  int width = 0, height = 0;  // the canvas's pixels
  double cssWidth = 1, cssHeight = 1;
  bool mouseDown = false;
  bool focused = true;
  // The frame's own work (the steps and the draw list, not the GPU's) of the last frames, and
  // its parts: each game step and each draw-list build.
  std::array<double, 600> workMs{}, buildMs{};
  std::array<double, 1800> stepMs{};
  size_t frames = 0, steps = 0;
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

// The canvas's pixels follow its size on the page (times the device's pixel ratio).
void FitCanvas(Page& p) {
  emscripten_get_element_css_size(kCanvas, &p.cssWidth, &p.cssHeight);
  double ratio = emscripten_get_device_pixel_ratio();
  int w = std::max(1, static_cast<int>(p.cssWidth * ratio)), h = std::max(1, static_cast<int>(p.cssHeight * ratio));
  if (w == p.width && h == p.height) return;
  p.width = w;
  p.height = h;
  emscripten_set_canvas_element_size(kCanvas, w, h);
  Input::Instance().SetScreenSize(w, h);
}

// A point on the canvas in CSS pixels from its top left, as engine screen pixels (origin at
// the bottom left).
Vector2 ToScreen(const Page& p, double x, double y) {
  float sx = static_cast<float>(p.width / p.cssWidth), sy = static_cast<float>(p.height / p.cssHeight);
  return {static_cast<float>(x) * sx, static_cast<float>(p.height) - static_cast<float>(y) * sy};
}

// Whether the canvas may have changed size since the last look: its size on the page is read
// (a layout of the page) only then, not every frame. Without ResizeObserver, always.
bool CanvasMoved() {
  return EM_ASM_INT({
    var moved = Module['isletCanvasMoved'] !== false;
    if (typeof ResizeObserver !== 'undefined') Module['isletCanvasMoved'] = false;
    return moved;
  });
}

void WatchCanvas() {
  EM_ASM({
    if (typeof ResizeObserver === 'undefined') return;
    var moved = function() { Module['isletCanvasMoved'] = true; };
    new ResizeObserver(moved).observe(document.querySelector(UTF8ToString($0)));
    addEventListener('resize', moved);  // the device's pixel ratio too (zoom, another screen)
  }, kCanvas);
}

void Frame() {
  Page& p = ThePage();
  if (CanvasMoved()) FitCanvas(p);
  double now = emscripten_get_now();
  int steps = p.clock.Advance((now - p.lastMs) / 1000.0 * p.speed);
  p.lastMs = now;
  for (int i = 0; i < steps; ++i) {
    double stepStart = emscripten_get_now();
    p.pinch.BeforeStep();
    p.session->Step(static_cast<float>(kStep));
    if (p.autoplayer) p.autoplayer->Tick(p.session->GameSeconds());
    p.stepMs[p.steps++ % p.stepMs.size()] = emscripten_get_now() - stepStart;
  }
  double buildStart = emscripten_get_now();
  if (p.renderer) p.builder.Build(p.list, Engine::Instance().TimeSinceStart());
  double end = emscripten_get_now();
  p.buildMs[p.frames % p.buildMs.size()] = end - buildStart;
  p.workMs[p.frames++ % p.workMs.size()] = end - now;
  if (p.renderer) p.renderer->Draw(p.list);
  WebStorage::SyncIfRequested();
  GameState state = GameStateMgr::Instance().CurState();
  if (state != p.shown) {
    p.shown = state;
    EM_ASM({ document.body.dataset.state = UTF8ToString($0); }, EnumName(state).c_str());
  }
}

// The mouse is finger 0.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  Page& p = ThePage();
  Input& input = Input::Instance();
  Vector2 at = ToScreen(p, e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0 && !p.mouseDown) {
    p.mouseDown = true;
    input.FingerDown(0, at);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && p.mouseDown) {
    input.FingerMove(0, at);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && p.mouseDown) {
    p.mouseDown = false;
    input.FingerMove(0, at);
    input.FingerUp(0);
  }
  return EM_TRUE;
}

// A wheel's notch pinches around the pointer, as on the desktop.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
  Page& p = ThePage();
  if (e->deltaY != 0 && !p.mouseDown) p.pinch.Start(ToScreen(p, e->mouse.targetX, e->mouse.targetY), e->deltaY < 0);
  return EM_TRUE;  // the page itself does not scroll
}

// Each finger keeps the browser's identifier, moved past the mouse's and the wheel's fingers.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  Page& p = ThePage();
  Input& input = Input::Instance();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    int finger = static_cast<int>(t.identifier) + client::WheelPinch::kFingerB + 1;
    Vector2 at = ToScreen(p, t.targetX, t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: input.FingerDown(finger, at); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: input.FingerMove(finger, at); break;
      case EMSCRIPTEN_EVENT_TOUCHEND: input.FingerMove(finger, at); input.FingerUp(finger); break;
      default: input.FingerCancel(finger); break;
    }
  }
  return EM_TRUE;  // no mouse events made up from the touches, no scrolling of the page
}

bool StartRenderer(Page& p) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.antialias = EM_TRUE;
  attrs.preserveDrawingBuffer = EM_TRUE;  // a screenshot between frames sees the frame
  attrs.majorVersion = 1;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &attrs);
  if (ctx <= 0 || emscripten_webgl_make_context_current(ctx) != EMSCRIPTEN_RESULT_SUCCESS) {
    Log::Error("WebMain: no WebGL context; the game runs without a picture");
    return false;
  }
  std::string error;
  auto font = client::FontFile::Load(error);
  auto renderer = std::make_unique<client::GlRenderer>();
  if (!font || !renderer->Init(std::move(font->data), error)) {
    Log::Error("WebMain: " + error + "; the game runs without a picture");
    return false;
  }
  p.renderer = std::move(renderer);
  return true;
}

// The game saves on losing focus; the copy out follows at once, as the page may not return.
// A page that goes away (pagehide) loses focus too, when it had not already by being hidden.
void SetFocus(bool focused) {
  Page& p = ThePage();
  if (focused == p.focused) return;
  p.focused = focused;
  Engine::Instance().NotifyFocus(focused);
  WebStorage::SyncIfRequested();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  SetFocus(!e->hidden);
  return EM_FALSE;
}

void Start() {
  Page& p = ThePage();
  app::SessionOptions o;
  o.seed = static_cast<uint32_t>(QueryNumber("seed", 1));
  o.dataDir = "/data";
  p.audio = std::make_unique<client::CurrentOutput>(client::OpenAlOutput::OpenDevice());
  p.session = std::make_unique<app::GameSession>(o);
  if (QueryNumber("autoplay", 0) != 0) p.autoplayer = std::make_unique<app::Autoplayer>();
  p.speed = std::max(0.0, QueryNumber("speed", 1));
  p.lastMs = emscripten_get_now();
  // The texts are drawn in the browser's language (English when there is no table for it).
  std::string error;
  if (p.strings.Load(UiStrings::LanguageOfLocale(emscripten_run_script_string("navigator.language || ''")), error))
    p.builder.SetStrings(&p.strings);
  else
    Log::Error("WebMain: " + error);
  FitCanvas(p);
  WatchCanvas();
  // The models are read before the first frame, not in the frames where each first shows.
  if (StartRenderer(p)) client::ModelLibrary::LoadAll();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  EM_ASM({ addEventListener('pagehide', function() { Module['_islet_web_page_hidden'](); }); });
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_wheel_callback(kCanvas, nullptr, EM_FALSE, OnWheel);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_main_loop(Frame, 0, EM_FALSE);
}

}  // namespace
}  // namespace islet::web

extern "C" EMSCRIPTEN_KEEPALIVE void islet_web_page_hidden() {
  if (islet::web::ThePage().session) islet::web::SetFocus(false);
}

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

// The frame's own work over the last frames, for the page's tests: {"frames", "mean", "p50",
// "p95", "max"} in milliseconds, with the same of its parts under "step" (one game step) and "build"
// (the draw list), and the steps a frame ran on average.
extern "C" EMSCRIPTEN_KEEPALIVE const char* islet_web_frame_work() {
  static std::string text;
  auto& p = islet::web::ThePage();
  auto summary = [](const auto& ring, size_t count) {
    std::vector<double> ms(ring.begin(), ring.begin() + static_cast<long>(std::min(count, ring.size())));
    std::sort(ms.begin(), ms.end());
    // The nearest rank: the smallest time that at least the share q of the frames do not pass.
    auto at = [&](double q) {
      size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(ms.size())));
      return ms.empty() ? 0.0 : ms[std::max<size_t>(rank, 1) - 1];
    };
    double sum = 0;
    for (double v : ms) sum += v;
    return nlohmann::json{{"frames", ms.size()}, {"mean", ms.empty() ? 0.0 : sum / static_cast<double>(ms.size())},
                          {"p50", at(0.5)}, {"p95", at(0.95)}, {"max", at(1.0)}};
  };
  nlohmann::json out = summary(p.workMs, p.frames);
  out["step"] = summary(p.stepMs, p.steps);
  out["build"] = summary(p.buildMs, p.frames);
  out["steps_per_frame"] = p.frames ? static_cast<double>(p.steps) / static_cast<double>(p.frames) : 0.0;
  text = out.dump();
  return text.c_str();
}

// Where a UI element of an open window is drawn, for the page's tests: its first shape's
// bounds in canvas pixels (origin at the bottom left), its colour and the canvas size; null
// when the window is closed or the element not drawn.
extern "C" EMSCRIPTEN_KEEPALIVE const char* islet_web_ui(const char* window, const char* path) {
  static std::string text;
  auto& p = islet::web::ThePage();
  nlohmann::json out = nullptr;
  islet::BaseWindow* w = islet::WindowMgr::Instance().GetWindow(window);
  islet::Node* n = w && w->GetNode() ? w->GetNode()->Find(path) : nullptr;
  if (const islet::client::UiItem* item = n ? p.list.FindUi(n, islet::client::UiItemKind::Shape) : nullptr) {
    auto b = item->Bounds();
    out = {{"x0", b.x0}, {"y0", b.y0}, {"x1", b.x1}, {"y1", b.y1},
           {"color", {item->color.r, item->color.g, item->color.b, item->color.a}},
           {"width", p.width}, {"height", p.height}, {"cssWidth", p.cssWidth}, {"cssHeight", p.cssHeight}};
  }
  text = out.dump();
  return text.c_str();
}

int main() {
  islet::ContentRoot::Set("/content");
  islet::web::WebStorage::Mount("/data", islet::web::Start);
  return 0;
}

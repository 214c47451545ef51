#include "client/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "client/gl/FontFile.h"
#include "client/gl/Multisampling.h"
#include "client/gl/PngFile.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace islet::client {
namespace {

// A variable that is set but empty counts as absent. SDL_VIDEODRIVER counts too, so a driver
// chosen by the user is not replaced by the offscreen one.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The session bus library keeps a buffer it never frees (SDL opens it for the screen saver), and
// Mesa's software driver keeps its screen's buffers to the end. (The program, which opens this
// window as a module, names the same in app/main.cpp: the sanitizer asks the program only.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:swrast_dri.so\n"; }
#endif

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options, Failure& failure, std::string& error) {
  failure = Failure::None;
  if (!HasDisplay()) {
    if (!options.hidden) {
      failure = Failure::NoDisplay;
      error = "no display (DISPLAY is not set)";
      return nullptr;
    }
    // A hidden window needs no screen: SDL's offscreen driver renders through EGL alone.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  auto font = FontFile::Load(error);
  if (!font) {
    failure = Failure::Other;
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    failure = Failure::NoDisplay;
    error = std::string("no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The GL library likewise stays loaded once loaded (closing the last window would unload it).
  static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  if (!glLoaded) {
    failure = Failure::Other;
    error = std::string("cannot load OpenGL ES: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  // Edges are smoothed by 4x multisampling where the driver really does it, else by the
  // renderer's own pass (a driver may offer samples that it never resolves, and they cost).
  for (int samples : {4, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    w->window_ = SDL_CreateWindow("islet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ && samples && !EdgesMultisampled()) {
      SDL_GL_DeleteContext(w->context_);
      w->context_ = nullptr;
    }
    if (w->context_) break;
    if (w->window_) SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) {
    failure = Failure::Other;
    error = std::string("cannot create an OpenGL ES 2 window: ") + SDL_GetError();
    return nullptr;
  }
  w->hidden_ = options.hidden;
  w->renderer_ = std::make_unique<GlRenderer>();
  if (!w->renderer_->Init(std::move(font->data), error)) {
    failure = Failure::Other;
    error = font->path + ": " + error;
    return nullptr;
  }
  SDL_GL_GetDrawableSize(w->window_, &w->width_, &w->height_);
  return w;
}

// The renderer goes while its context is current, because GL calls act on the current context, and
// only then the context and the window. Both checks allow for an Open that stopped halfway.
DesktopWindow::~DesktopWindow() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
  }
  // SDL's video stays initialised until the process ends: quitting it unloads the X and GL
  // libraries, and what they leave behind could no longer be told from our own leaks.
  if (window_) SDL_DestroyWindow(window_);
}

bool DesktopWindow::SetLanguage(const std::string& language, std::string& error) {
  if (!strings_.Load(language, error)) return false;
  builder_.SetStrings(&strings_);
  return true;
}

void DesktopWindow::ApplyScreenSize() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  Input::Instance().SetScreenSize(width_, height_);
}

// Scales from window units to drawable pixels and flips y, as SDL counts from the top and the game
// from the bottom. With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100).
Vector2 DesktopWindow::ToScreen(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  float sx = static_cast<float>(width_) / static_cast<float>(ww), sy = static_cast<float>(height_) / static_cast<float>(wh);
  return {static_cast<float>(x) * sx, static_cast<float>(height_) - static_cast<float>(y) * sy};
}

// Empties the whole queue even after a quit event, and keeps returning false once the window was
// closed.
bool DesktopWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !closed_;
}

void DesktopWindow::HandleEvent(const SDL_Event& e) {
  Input& input = Input::Instance();
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        ++presses_;
        input.FingerDown(0, ToScreen(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_) input.FingerMove(0, ToScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        input.FingerMove(0, ToScreen(e.button.x, e.button.y));
        input.FingerUp(0);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.y != 0 && !mouseDown_) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        pinch_.Start(ToScreen(x, y), e.wheel.y > 0);
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && Engine::Exists()) Engine::Instance().NotifyFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Engine::Exists()) Engine::Instance().NotifyFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ApplyScreenSize();
      break;
    default: break;
  }
}

void DesktopWindow::BeforeStep() { pinch_.BeforeStep(); }

void DesktopWindow::Draw() {
  builder_.Build(list_, Engine::Exists() ? Engine::Instance().TimeSinceStart() : 0);
  AddNotice();
  renderer_->Draw(list_);
}

void DesktopWindow::AddNotice() {
  if (notice_.empty()) return;
  // A dark band the height of two lines under the top edge, the line white on it (legible:
  // 14 px at the least, far above the contrast the interface keeps).
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float line = std::max(14.0f, h * 0.022f), band = line * 2.4f;
  UiItem back;
  back.corners[0] = {0, h - band};
  back.corners[1] = {0, h};
  back.corners[2] = {w, h};
  back.corners[3] = {w, h - band};
  back.color = {0.55f, 0.08f, 0.06f, 0.95f};
  UiItem text = back;
  text.kind = UiItemKind::Text;
  text.color = Color::White();
  text.text = strings_.Loaded() ? strings_.Drawn(notice_) : notice_;
  text.fontPixels = line;
  text.align = TextAlign::Center;
  list_.ui.push_back(std::move(back));
  list_.ui.push_back(std::move(text));
}

void DesktopWindow::Render() {
  // The game's vsync setting (0 off, else every display refresh); a hidden window never waits.
  int interval = hidden_ || (Engine::Exists() && Engine::Instance().VSyncCount() <= 0) ? 0 : 1;
  // The interval is passed to SDL only when it changes, not on every frame.
  if (interval != swapInterval_) {
    SDL_GL_SetSwapInterval(interval);
    swapInterval_ = interval;
  }
  Draw();
  SDL_GL_SwapWindow(window_);
}

// A swap leaves the back buffer's contents undefined, hence the fresh draw; no swap follows, so
// the visible frame stays as it was.
bool DesktopWindow::SaveScreenshot(const std::string& path) {
  // Drawn again into the back buffer, so what is read is the frame just built.
  Draw();
  return WritePng(path, width_, height_, renderer_->ReadPixels(width_, height_));
}

}  // namespace islet::client

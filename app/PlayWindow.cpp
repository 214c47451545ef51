#include "app/PlayWindow.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "client/audio/AudioRecorder.h"
#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>

#include "app/SimWatcher.h"
#include "app/Timeline.h"
#include "client/desktop/DesktopWindow.h"
#include "client/scene/FixedStepClock.h"
#include "engine/core/Log.h"
#include "game/model/store/LocalSave.h"
#endif

namespace islet::app {
namespace {

#ifndef __EMSCRIPTEN__
constexpr double kStep = 1.0 / 30.0;
constexpr int kMaxStepsPerFrame = 4;
// What the screen says while the store takes no writes (the log and the exit status say why).
constexpr const char* kNotSavedNotice = "Progress is not being saved: the save cannot be written";
// What it says when the store cannot be used at all, so that no game starts.
constexpr const char* kNotWritableNotice = "The save cannot be written: islet closes without playing";
constexpr const char* kInUseNotice = "This save is in use by another islet: this one closes";
// How long that stays on the screen unless the player closes the window or taps it first.
constexpr std::chrono::seconds kRefusalShown{8};

std::unique_ptr<client::DesktopWindow> OpenWindow(const WindowPlayOptions& options, bool hidden,
                                                  client::DesktopWindow::Failure& failure) {
  std::string error;
  auto window = client::DesktopWindow::Open({options.width, options.height, hidden}, failure, error);
  if (window && !window->SetLanguage(options.language, error)) {
    failure = client::DesktopWindow::Failure::Other;
    window.reset();
  }
  if (!window && failure == client::DesktopWindow::Failure::NoDisplay && !hidden)
    std::printf("islet: %s; running headless\n", error.c_str());
  else if (!window)
    std::fprintf(stderr, "islet: %s\n", error.c_str());
  return window;
}

// Whether the file is a PNG from its signature to its end chunk, every chunk whole.
bool PngIsWhole(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;  // a device never holds one
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 8 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  size_t at = 8;
  while (at + 12 <= b.size()) {
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    uint32_t length = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    bool end = b.compare(at + 4, 4, "IEND") == 0;
    at += 12 + static_cast<size_t>(length);
    if (end) return at == b.size();
  }
  return false;
}

// The notice for a store that was refused at open, in the player's language over an empty
// frame: no game is drawn behind it, as none is played.
void ShowRefusal(client::DesktopWindow& window, bool inUse) {
  window.ApplyScreenSize();
  window.SetNotice(inUse ? kInUseNotice : kNotWritableNotice);
  window.Render();
}

// The screen and the window's title say that the progress is not being kept for as long as that
// lasts.
void ShowStoreFault(client::DesktopWindow& window, bool& shown) {
  bool failing = !LocalSave::Store().Fault().empty();
  if (failing == shown) return;
  shown = failing;
  window.SetNotice(failing ? kNotSavedNotice : "");
  if (SDL_Window* w = SDL_GL_GetCurrentWindow())
    SDL_SetWindowTitle(w, failing ? ("islet - PROGRESS NOT SAVED: " + LocalSave::Store().Fault()).c_str() : "islet");
}
#endif

}  // namespace

int RecordAudio(const SessionOptions& session, const WindowPlayOptions& options) {
  client::AudioRecorder recorder;
  if (!recorder.Ok()) {
    std::fprintf(stderr, "islet: %s\n", recorder.Error().c_str());
    return 1;
  }
  SimOptions sim = ScriptedFramesRun(session, options);
  sim.onStep = [&recorder, dt = sim.dt] { recorder.MixFrame(dt); };
  int status = RunQuietly(std::move(sim)).status;
  const client::WavData& mix = recorder.Mix();
  if (!client::WriteWav(options.recordAudio, mix)) {
    // A cut recording would play as a shorter one: nothing is left of it.
    std::error_code ec;
    if (std::filesystem::is_regular_file(options.recordAudio, ec)) std::filesystem::remove(options.recordAudio, ec);
    std::fprintf(stderr, "islet: cannot write the recording %s completely; nothing is left of it\n",
                 options.recordAudio.c_str());
    return 1;
  }
  std::printf("islet: wrote %s (%.2f s)\n", options.recordAudio.c_str(),
              static_cast<double>(mix.samples.size()) / mix.channels / mix.rate);
  return status;
}

#ifdef __EMSCRIPTEN__
// The WebAssembly islet program runs under node, which has no display (the browser page is
// client/web): as on a machine without one, play runs headless and a screenshot is refused.
WindowPlay PlayInWindow(const SessionOptions&, const WindowPlayOptions&, const std::atomic<bool>&) {
  std::printf("islet: no display (WebAssembly under node); running headless\n");
  return WindowPlay::NoDisplay;
}

int TakeScreenshot(const SessionOptions&, const WindowPlayOptions&) {
  std::fputs("islet: a screenshot needs a display\n", stderr);
  return 1;
}
#else
WindowPlay PlayInWindow(const SessionOptions& session, const WindowPlayOptions& options,
                        const std::atomic<bool>& interrupted) {
  client::DesktopWindow::Failure failure;
  auto window = OpenWindow(options, false, failure);
  if (!window) return failure == client::DesktopWindow::Failure::NoDisplay ? WindowPlay::NoDisplay : WindowPlay::Failed;
  Timeline timeline(stdout, false);
  client::CurrentOutput audio(client::OpenAlOutput::OpenDevice());
  GameSession game(session);
  if (!game.StoreError().empty()) {  // never a game in memory over a save that cannot be kept
    std::fprintf(stderr, "islet: %s\n", game.StoreError().c_str());
    ShowRefusal(*window, game.StoreInUse());
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_SetWindowTitle(w, ("islet - " + game.StoreError()).c_str());
    const int presses = window->Presses();
    const auto until = std::chrono::steady_clock::now() + kRefusalShown;
    while (!interrupted && window->PumpEvents() && window->Presses() == presses &&
           std::chrono::steady_clock::now() < until) {
      window->Render();
      SDL_Delay(50);
    }
    return WindowPlay::Failed;
  }
  window->ApplyScreenSize();
  SimWatcher watcher([&](const std::string& text) { timeline.Add(game.GameSeconds(), text); });
  watcher.Attach();
  std::fputs("islet: playing in a window; close it to quit\n", stdout);
  std::fflush(stdout);
  client::FixedStepClock clock(kStep, kMaxStepsPerFrame);
  auto last = std::chrono::steady_clock::now();
  bool faultShown = false;
  while (!interrupted && window->PumpEvents()) {
    auto now = std::chrono::steady_clock::now();
    int steps = clock.Advance(std::chrono::duration<double>(now - last).count());
    last = now;
    for (int i = 0; i < steps; ++i) {
      window->BeforeStep();
      game.Step(static_cast<float>(kStep));
      watcher.Poll();
    }
    ShowStoreFault(*window, faultShown);
    // A frame changes only by a step; between steps (vsync may be off) the loop rests.
    if (steps > 0)
      window->Render();
    else
      SDL_Delay(1);
  }
  std::fputs("islet: quit\n", stdout);
  if (!LocalSave::SaveAll()) {
    std::fprintf(stderr, "islet: the progress could not be saved to %s\n", LocalSave::Store().File().c_str());
    return WindowPlay::Failed;
  }
  return WindowPlay::Done;
}

int TakeScreenshot(const SessionOptions& session, const WindowPlayOptions& options) {
  client::DesktopWindow::Failure failure;
  auto window = OpenWindow(options, true, failure);
  if (!window) return 1;
  SimOptions sim = ScriptedFramesRun(session, options);
  bool written = false;
  sim.onBoot = [&] { window->ApplyScreenSize(); };
  // A disk that fills can cut the file short without the writer noticing: the file must read
  // back as a whole PNG.
  sim.onFinish = [&] { written = window->SaveScreenshot(options.screenshot) && PngIsWhole(options.screenshot); };
  QuietRun run = RunQuietly(std::move(sim));
  int status = run.status;
  // A store refused at open: the shot is what the window shows then.
  if (run.storeRefused) {
    ShowRefusal(*window, run.storeInUse);
    written = window->SaveScreenshot(options.screenshot) && PngIsWhole(options.screenshot);
  }
  if (!written) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(options.screenshot, ec)) std::filesystem::remove(options.screenshot, ec);
    std::fprintf(stderr, "islet: cannot write the screenshot %s completely; nothing is left of it\n",
                 options.screenshot.c_str());
    return 1;
  }
  std::printf("islet: wrote %s (%dx%d, %d world draw calls)\n", options.screenshot.c_str(), window->Width(),
              window->Height(), window->Renderer().WorldDrawCalls());
  return status;
}
#endif

}  // namespace islet::app

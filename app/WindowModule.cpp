// The program's side of WindowModule.h: opens the window module once, on the first window
// call, and forwards to it. A module that cannot be opened is said once; the play then runs
// headless as on a machine without a display, and a screenshot fails.
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Format.h"

namespace islet::app {
namespace {

// The module beside the running program (not a search path: nothing else may stand in).
std::filesystem::path ModulePath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path() : self.parent_path()) / kWindowModuleFile;
}

const WindowEntry* Entry() {
  static const WindowEntry* entry = [] () -> const WindowEntry* {
    const std::filesystem::path path = ModulePath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      std::fprintf(stderr, "islet: the window cannot be loaded: %s\n", EscapeForTerminal(dlerror()).c_str());
      return nullptr;
    }
    auto find = reinterpret_cast<WindowEntryFunction>(dlsym(module, kWindowEntrySymbol));
    const WindowEntry* found = find ? find() : nullptr;
    if (!found) std::fprintf(stderr, "islet: %s has no window entry\n", EscapeForTerminal(path.string()).c_str());
    return found;
  }();
  return entry;
}

}  // namespace

WindowPlay PlayInWindow(const SessionOptions& session, const WindowPlayOptions& options,
                        const std::atomic<bool>& interrupted) {
  const WindowEntry* e = Entry();
  if (!e) std::printf("islet: no window; running headless\n");
  return e ? e->playInWindow(session, options, interrupted) : WindowPlay::NoDisplay;
}

int TakeScreenshot(const SessionOptions& session, const WindowPlayOptions& options) {
  const WindowEntry* e = Entry();
  return e ? e->takeScreenshot(session, options) : 1;
}

int RecordAudio(const SessionOptions& session, const WindowPlayOptions& options) {
  const WindowEntry* e = Entry();
  return e ? e->recordAudio(session, options) : 1;
}

}  // namespace islet::app

/*
 * Keeps a folder of saved progress in step with the browser page's own store, through one
 * SyncState shared by both directions. Mount starts an asynchronous load, and the page answers by
 * calling islet_web_mounted, which settles whether copies out are allowed and then runs the
 * waiting callback. A commit only raises a flag; SyncIfRequested turns that flag into a save,
 * answered in turn by islet_web_synced.
 */
#include "client/web/WebStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace islet::web {
namespace {

struct SyncState {
  std::string dir;
  std::function<void()> ready;
  bool saving = false;   // the saved copy was read, so copies out may replace it
  bool requested = false;
  int pending = 0;
  int synced = 0;
  std::string problem;  // what keeps progress from being saved now; empty when nothing
};

SyncState& State() {
  static SyncState s;
  return s;
}

// Tells the page what keeps progress from being saved ("" when nothing does).
void ShowProblem(const std::string& problem) {
  auto& s = State();
  // Only a change goes further, so one failure repeated over ten saves is logged and shown once.
  if (problem == s.problem) return;
  s.problem = problem;
  if (!problem.empty()) Log::Error("WebStorage: progress will not be saved (" + problem + ")");
  EM_ASM(
      {
        var problem = UTF8ToString($0);
        document.body.dataset.storage = problem || 'ok';
        if (Module['onStorage']) Module['onStorage'](problem || null);
      },
      problem.c_str());
}

void ShowCounts() {
  auto& s = State();
  EM_ASM({ document.body.dataset.synced = $0; document.body.dataset.pending = $1; }, s.synced, s.pending);
}

}  // namespace
}  // namespace islet::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void islet_web_mounted(const char* problem) {
  auto& s = islet::web::State();
  s.saving = *problem == '\0';
  islet::web::ShowProblem(problem);
  // The callback leaves the shared state before it runs, so it may call Mount again without
  // replacing the function being executed.
  if (auto ready = std::move(s.ready)) ready();
}

EMSCRIPTEN_KEEPALIVE void islet_web_synced(const char* problem) {
  auto& s = islet::web::State();
  --s.pending;
  if (*problem == '\0') ++s.synced;
  islet::web::ShowProblem(problem);
  islet::web::ShowCounts();
}

}  // extern "C"

namespace islet::web {

void WebStorage::Mount(const std::string& dir, std::function<void()> ready) {
  State().dir = dir;
  State().ready = std::move(ready);
  PrefsStore::SetCommitListener([] { State().requested = true; });
  EM_ASM(
      {
        var dir = UTF8ToString($0);
        FS.mkdir(dir);
        Module['isletStore'].load(dir, function(problem) {
          Module.ccall('islet_web_mounted', null, ['string'], [problem || ""]);
        });
      },
      dir.c_str());
}

void WebStorage::SyncIfRequested() {
  auto& s = State();
  if (!s.requested || !s.saving) return;
  // Cleared before the copy starts: a commit arriving while it is under way raises the flag again
  // and gets a copy of its own. Three commits before this call still make one save.
  s.requested = false;
  ++s.pending;
  ShowCounts();
  EM_ASM(
      {
        Module['isletStore'].save(UTF8ToString($0), function(problem) {
          Module.ccall('islet_web_synced', null, ['string'], [problem || ""]);
        });
      },
      s.dir.c_str());
}

}  // namespace islet::web

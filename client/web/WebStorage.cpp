/*
 * Holds one page-wide SyncState that links C++ to the asynchronous IDBFS calls. Mount stores the
 * callback, then starts the read, whose end calls islet_web_mounted. Later commits only raise a
 * flag; SyncIfRequested turns it into one copy out, and islet_web_synced closes that copy and
 * calls SyncIfRequested again.
 */
#include "client/web/WebStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace islet::web {
namespace {

struct SyncState {
  std::function<void()> ready;
  bool requested = false;
  bool inFlight = false;
  int synced = 0;
};

SyncState& State() {
  static SyncState s;
  return s;
}

}  // namespace
}  // namespace islet::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void islet_web_mounted(int ok) {
  auto& s = islet::web::State();
  if (!ok) islet::Log::Error("WebStorage: the saved copy cannot be read; starting with an empty folder");
  // Runs on failure too, so start-up never waits on a readable copy.
  if (auto ready = std::move(s.ready)) ready();
}

EMSCRIPTEN_KEEPALIVE void islet_web_synced(int ok) {
  auto& s = islet::web::State();
  // Must be cleared before the SyncIfRequested below, which returns at once while a copy is in
  // flight.
  s.inFlight = false;
  if (ok) {
    ++s.synced;
    EM_ASM({ document.body.dataset.synced = $0; }, s.synced);
  } else {
    islet::Log::Error("WebStorage: the store cannot be copied to IndexedDB; retried after the next commit");
  }
  // What was committed during the copy goes out now.
  islet::web::WebStorage::SyncIfRequested();
}

}  // extern "C"

namespace islet::web {

void WebStorage::Mount(const std::string& dir, std::function<void()> ready) {
  State().ready = std::move(ready);
  PrefsStore::SetCommitListener([] { State().requested = true; });
  EM_ASM(
      {
        var dir = UTF8ToString($0);
        FS.mkdir(dir);
        FS.mount(IDBFS, {}, dir);
        FS.syncfs(true, function(err) {
          if (err) console.error('islet: reading the saved store: ' + err);
          Module['_islet_web_mounted'](err ? 0 : 1);
        });
      },
      dir.c_str());
}

void WebStorage::SyncIfRequested() {
  auto& s = State();
  if (!s.requested || s.inFlight) return;
  // Lowered before the copy starts, so a commit made during it raises the flag again and is not
  // lost.
  s.requested = false;
  s.inFlight = true;
  EM_ASM({
    FS.syncfs(false, function(err) {
      if (err) console.error('islet: saving the store: ' + err);
      Module['_islet_web_synced'](err ? 0 : 1);
    });
  });
}

}  // namespace islet::web

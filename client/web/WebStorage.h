#pragma once
#include <functional>
#include <string>

namespace islet::web {

// The store's folder in a browser page: emscripten's IDBFS, whose files live in memory with a
// copy in the page's IndexedDB. Mount reads the copy in before the game starts; each commit of
// the store asks for a copy out, made after the frame, one at a time (a commit during a copy
// asks for another). The page's body carries the count of copies made (data-synced).
class WebStorage {
 public:
  // Mounts `dir` and reads its saved copy in; `ready` runs once that is done (or failed, which
  // is logged: the game then starts with an empty folder).
  static void Mount(const std::string& dir, std::function<void()> ready);
  // Copies out now when anything was committed since the last copy.
  static void SyncIfRequested();
};

}  // namespace islet::web

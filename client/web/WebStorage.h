#pragma once
#include <functional>
#include <string>

namespace islet::web {

// The store's folder in a browser page: a folder in memory with a copy in the page's
// IndexedDB (store.js). Mount reads the copy in before the game starts; each commit of the
// store asks for a copy out, made after the frame. When the copy cannot be read or IndexedDB
// is not there, the game plays in memory and nothing is written, so a saved game that this page
// could not read is never replaced; a copy out that fails (a full quota) is tried again after
// the next commit. The page shows what keeps progress from being saved (Module.onStorage) and
// its body carries the count of copies made (data-synced) and of copies under way
// (data-pending).
class WebStorage {
 public:
  // Mounts `dir` and reads its saved copy in; `ready` runs once that is done or has failed.
  static void Mount(const std::string& dir, std::function<void()> ready);
  // Copies out now when anything was committed since the last copy.
  static void SyncIfRequested();
};

}  // namespace islet::web

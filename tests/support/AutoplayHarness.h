#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/SimWatcher.h"
#include "game/model/world/WorldMgr.h"
#include "support/GameHarness.h"

namespace islet::test {

// The booted game played by the simulator's autoplayer, its acts recorded by the watcher as
// the simulator's timeline shows them.
class AutoplayHarness : public GameHarness {
 protected:
  // Boots to Main on the loaded world and starts watching.
  void BootWorld() {
    BootToMain();
    watcher.Attach();
  }
  // Plays frame by frame until `done` holds; fails with `what` after `limit` game seconds.
  bool PlayUntil(double limit, const std::function<bool()>& done, const std::string& what) {
    bool held = RunUntil(limit, [&] {
      watcher.Poll();
      player.Tick(GameSeconds());
      return done();
    }, what);
    watcher.Poll();  // what the last act changed
    return held;
  }
  void PlayFor(double seconds) {
    double until = GameSeconds() + seconds;
    while (GameSeconds() < until) {
      Advance(kStep);
      watcher.Poll();
      player.Tick(GameSeconds());
    }
  }
  // Timeline lines containing `text`.
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& line : lines) n += line.find(text) != std::string::npos;
    return n;
  }
  bool Saw(const std::string& text) const { return Count(text) > 0; }
  static WorldInfo& World() { return *WorldMgr::Instance().CurWorldInfo(); }

  std::vector<std::string> lines;
  app::SimWatcher watcher{[this](const std::string& text) { lines.push_back(text); }};
  app::Autoplayer player;
};

}  // namespace islet::test

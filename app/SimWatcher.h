#pragma once
#include <functional>
#include <string>
#include <vector>

namespace islet {
class WorldInfo;
}

namespace islet::app {

// Turns what happens in the game into timeline events a player would notice: state switches
// and windows (from their listeners), and, by comparing each frame with the one before, tips
// shown, tasks claimed, made and completed, upgrades bought, workers shown and rescued, fills
// started and areas unlocked, and the boat's stages. A world that appears (boot, reload) is
// taken as it is, without events.
class SimWatcher {
 public:
  using Emit = std::function<void(const std::string&)>;
  explicit SimWatcher(Emit emit) : emit_(std::move(emit)) {}

  // Subscribes to the running session's state switches and windows; call after every boot.
  void Attach();
  // Reports the changes since the previous call.
  void Poll();

 private:
  struct TaskSnap {
    int state = 0;
    int level = 0;
  };
  void Prime(WorldInfo* world);
  void PollOffers();

  Emit emit_;
  WorldInfo* world_ = nullptr;
  std::vector<TaskSnap> tasks_;
  std::vector<int> workers_;
  std::vector<bool> areas_;
  bool filling_ = false;
  bool offersInUse_[3] = {};
  std::string tip_;
};

}  // namespace islet::app

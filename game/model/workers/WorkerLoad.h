#pragma once
#include <array>

#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CharacterInfo;

// What one worker adds to its world's running sums of work under way: the units it carries
// by purpose, its share of the steel under way, and whether it works and is on a round of
// food for the tent. The world keeps the sums of its listed workers up to date from these, so
// that a plan reads them in constant time however large the crew.
struct WorkerLoad {
  // Carried units by [for the task][MaterialType value]; copper of a worker in the steel
  // cycle is the forge's, not under way for anything.
  std::array<std::array<int, 6>, 2> carrying{};
  // One for a place in the steel cycle plus the steel carried.
  int steel = 0;
  int working = 0;
  int onFoodRound = 0;

  // The worker's share as its state reads now; nothing unless it is working.
  static WorkerLoad Of(const CharacterInfo& worker);

  int Carrying(MaterialType type, bool isForTask) const {
    auto i = static_cast<size_t>(type);
    return i < carrying[0].size() ? carrying[isForTask ? 1 : 0][i] : 0;
  }
  WorkerLoad& operator+=(const WorkerLoad& o) { return Add(o, 1); }
  WorkerLoad& operator-=(const WorkerLoad& o) { return Add(o, -1); }
  bool operator==(const WorkerLoad&) const = default;

 private:
  WorkerLoad& Add(const WorkerLoad& o, int sign);
};

}  // namespace islet

#pragma once
#include <array>
#include <cstddef>

#include "game/model/workers/WorkerEnums.h"

namespace islet {

// Running counts of an area's resource nodes by collect kind: how many nodes are offered
// (collectable, not every unit reserved) and how many units are reserved. Each node tells its
// tally of every change (ResourceNode::CountIn), so the island's material is counted without
// a walk over the nodes. Owned by the AreaInfo whose nodes it counts.
class MaterialTally {
 public:
  static constexpr int kKinds = static_cast<int>(CollectType::Forging) + 1;

  int Offered(CollectType kind) const { return Valid(kind) ? offered[Index(kind)] : 0; }
  int Reserved(CollectType kind) const { return Valid(kind) ? reserved[Index(kind)] : 0; }
  // Adds one node's share (negative to take it out).
  void Add(CollectType kind, int offeredNodes, int reservedUnits) {
    if (!Valid(kind)) return;
    offered[Index(kind)] += offeredNodes;
    reserved[Index(kind)] += reservedUnits;
  }

 private:
  static bool Valid(CollectType kind) { return static_cast<int>(kind) >= 0 && static_cast<int>(kind) < kKinds; }
  static size_t Index(CollectType kind) { return static_cast<size_t>(kind); }

  std::array<int, kKinds> offered{};
  std::array<int, kKinds> reserved{};
};

}  // namespace islet
